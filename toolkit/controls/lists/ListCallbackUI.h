#pragma once

#include "toolkit/ground/UIString.h"

namespace SkinKit {

class CControlUI;

// Gives list controls the text of a cell they do not store themselves.
class IListCallbackUI {
public:
    virtual CUIString GetCellText(CControlUI* control, int index, int subItem) = 0;

protected:
    ~IListCallbackUI() = default;
};

}  // namespace SkinKit
