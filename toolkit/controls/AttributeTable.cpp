#include "toolkit/controls/AttributeTable.h"

#include <wchar.h>

namespace SkinKit {

bool IsAttributeName(const wchar_t* name, const wchar_t* expected) {
    return wcscmp(name, expected) == 0;
}

}  // namespace SkinKit
