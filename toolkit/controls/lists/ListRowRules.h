#pragma once

#include <windows.h>

#include <vector>

namespace SkinKit {

class CContainerUI;

// What a list and a combo box share about their rows: which can be chosen, where the movement
// keys lead, and where a row is after the rows changed. Rows are counted from 0; -1 is none.
class IListRowsUI {
public:
    virtual int GetRowCount() const = 0;
    // Shown and interactive, as far as the owner knows.
    virtual bool IsRowSelectable(int row) const = 0;

protected:
    ~IListRowsUI() = default;
};

// A change of a list's rows. Moved: the count rows from first now start at to, counted after
// they were taken out.
struct TRowChange {
    enum TKind { Inserted, Removed, Moved };
    TKind kind;
    int first;
    int count;
    int to;
};

// Where row is after change: shifted past inserted or removed rows, carried with moved ones;
// -1 for a removed row and for -1.
int RowAfter(int row, const TRowChange& change);
// The same for an ascending set of rows, which stays ascending.
void RowsAfter(std::vector<int>& rows, const TRowChange& change);

// The nearest selectable row from row on in the direction given; -1 when there is none.
int FindSelectableRow(const IListRowsUI& rows, int row, bool forward);

// Where a movement key (Up, Down, Home, End, Page Up, Page Down) leads from current, pageRows rows
// a page: -1 at either end or with nothing selectable. Without a current row every key starts
// at the first row. False for any other key.
bool RowForMovementKey(const IListRowsUI& rows, WORD key, int current, int pageRows, int& target);

// Tells each list element of container from from on its row, its position there.
void RenumberListElements(const CContainerUI& container, int from);

}  // namespace SkinKit
