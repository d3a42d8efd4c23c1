#pragma once

#include <string>

namespace SkinKit {
class CControlUI;
class IListCallbackUI;
}  // namespace SkinKit

// Gives the lists, combo boxes and trees under root that the skin left empty (their rows come
// from an application) a few rows, so that their look can be judged. A list's cells are asked of
// callback; PlaceholderCell gives what a viewer answers.
void AddPlaceholderRows(SkinKit::CControlUI* root, SkinKit::IListCallbackUI* callback);

// The text of a placeholder cell: the row's number in the first column, a sample word after it.
std::wstring PlaceholderCell(int row, int column);
