#pragma once

#include <windows.h>

#include "toolkit/controls/lists/ListContainerElementUI.h"

namespace SkinKit {

// A list row whose children sit in the owner's columns: child n fills column n (less its
// padding), so the row follows every column resize. Children beyond the last column are
// hidden from the row. Without columns it is an ordinary horizontal layout.
class CListHBoxElementUI : public CListContainerElementUI {
public:
    CListHBoxElementUI();
    ~CListHBoxElementUI() override;

    const wchar_t* GetControlClass() const override;
    void* GetInterfaceOf(const wchar_t* name) override;

    // rect is in client coordinates; the columns are read from the owner at each call.
    void SetItemRect(const RECT& rect, bool invalidate = true) override;
    void PaintOutline(HDC dc) override;
};

}  // namespace SkinKit
