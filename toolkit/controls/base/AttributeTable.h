#pragma once

#include <stddef.h>
#include <wchar.h>

namespace SkinKit {

// A control's attribute vocabulary is an ordered array of these rules in its source file, and its
// ApplyAttribute is one line that hands what the array does not name to the base class:
//   if (!ApplyAttributeRule(kButtonAttributes, *this, name, value))
//       CLabelUI::ApplyAttribute(name, value);
// Rules call the control's public setters; an array whose rules set protected state directly is
// a private static member of the class (CLabelUI::kAttributes).

// One entry of a control's attribute vocabulary. apply is called with the attribute's value,
// never null.
template <class Control>
struct TAttributeRule {
    const wchar_t* name;
    void (*apply)(Control& control, const wchar_t* value);
};

// Case-sensitive, as every attribute name of a skin is. Most rules of a scan differ in the first
// letter, so that is compared before the call.
inline bool IsAttributeName(const wchar_t* name, const wchar_t* expected) {
    return name[0] == expected[0] && wcscmp(name, expected) == 0;
}

// The shared start of every ApplyAttribute: the rules are scanned in order and the first whose
// name matches is applied. A null name is consumed without effect and a null value reads as "".
// False means no rule names the attribute: the caller hands it on to its base class.
template <class Control, size_t Count>
bool ApplyAttributeRule(const TAttributeRule<Control> (&rules)[Count],
                        Control& control,
                        const wchar_t* name,
                        const wchar_t* value) {
    if (!name)
        return true;
    for (const TAttributeRule<Control>& rule : rules) {
        if (IsAttributeName(name, rule.name)) {
            rule.apply(control, value ? value : L"");
            return true;
        }
    }
    return false;
}

}  // namespace SkinKit
