#include "toolkit/window/AccessibleUI.h"

#include <algorithm>

#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/ground/SystemLibrary.h"
#include "toolkit/window/AccessibleActionName.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

// oleacc.dll is loaded only once a screen reader asks for a window's object.
struct TOleacc {
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
    decltype(&AccessibleObjectFromWindow) accessibleObjectFromWindow = nullptr;
};

const TOleacc& Oleacc() {
    static const TOleacc entries = [] {
        TOleacc found;
        if (HMODULE module = LoadSystemLibrary(L"oleacc.dll")) {
            found.lresultFromObject =
                LookupFunction<decltype(&LresultFromObject)>(module, "LresultFromObject");
            found.createStdAccessibleObject =
                LookupFunction<decltype(&CreateStdAccessibleObject)>(module, "CreateStdAccessibleObject");
            found.accessibleObjectFromWindow =
                LookupFunction<decltype(&AccessibleObjectFromWindow)>(module, "AccessibleObjectFromWindow");
        }
        return found;
    }();
    return entries;
}

bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

void SetChildId(VARIANT* out, LONG id) {
    out->vt = VT_I4;
    out->lVal = id;
}

// The variant takes over the reference.
void SetObject(VARIANT* out, CComRef<CAccessibleUI> object) {
    out->vt = VT_DISPATCH;
    out->pdispVal = object.Detach();
}

// Unknown bits, and the pairs MSAA names as contradictory: adding and removing at once, or
// taking the selection while adding to, removing from or extending it.
bool IsValidSelectionFlags(LONG flags) {
    if (flags & ~SELFLAG_VALID)
        return false;
    if ((flags & SELFLAG_ADDSELECTION) && (flags & SELFLAG_REMOVESELECTION))
        return false;
    constexpr LONG kChangesOfASelection =
        SELFLAG_ADDSELECTION | SELFLAG_REMOVESELECTION | SELFLAG_EXTENDSELECTION;
    return !((flags & SELFLAG_TAKESELECTION) && (flags & kChangesOfASelection));
}

// Shown itself and under shown ancestors up to the attached root.
bool IsReachable(CControlUI* control) {
    if (!control || !control->IsInAttachedTree())
        return false;
    for (CControlUI* at = control; at; at = at->GetParentControl()) {
        if (!at->IsShown())
            return false;
    }
    return true;
}

// The shown window a control hosts (an ActiveX control's, an open edit field), or null.
HWND ShownHostedWindow(CControlUI* control) {
    const HWND hosted = control->GetHostedWindow();
    return hosted && IsWindow(hosted) && IsWindowVisible(hosted) ? hosted : nullptr;
}

}  // namespace

// CAccessibleUI ---

CAccessibleUI::CAccessibleUI(CAccessibleTreeUI* tree, CControlUI* control, LONG id)
    : tree_(tree), control_(control), id_(id) {}

void CAccessibleUI::Disconnect() {
    tree_ = nullptr;
    control_ = nullptr;
}

HRESULT CAccessibleUI::QueryInterface(REFIID riid, void** object) {
    if (!object)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CAccessibleUI::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG CAccessibleUI::Release() {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT CAccessibleUI::GetTypeInfoCount(UINT* count) {
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT CAccessibleUI::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT CAccessibleUI::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT CAccessibleUI::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
}

CComRef<CAccessibleUI> CAccessibleUI::Resolve(const VARIANT& child) {
    if (!control_ || child.vt != VT_I4)
        return {};
    if (child.lVal == CHILDID_SELF)
        return CComRef<CAccessibleUI>(this);
    if (child.lVal < 0)
        return tree_->ObjectById(child.lVal);
    std::vector<CControlUI*> children;
    CAccessibleTreeUI::ExposedChildren(control_, children);
    const size_t index = static_cast<size_t>(child.lVal) - 1;
    return index < children.size() ? tree_->ObjectOf(children[index]) : CComRef<CAccessibleUI>();
}

TAccessibleInfo CAccessibleUI::Describe() const {
    return CAccessibleTreeUI::Describe(control_);
}

HRESULT CAccessibleUI::ReturnString(const CUIString& text, BSTR* out) const {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (text.IsEmpty())
        return S_FALSE;
    *out = SysAllocString(text.Data());
    return *out ? S_OK : E_OUTOFMEMORY;
}

// Every property answers for the object its child argument names: calls call(target, self) on
// it, where self is CHILDID_SELF.
template <class Call>
HRESULT CAccessibleUI::OnChild(const VARIANT& child, Call call) {
    const CComRef<CAccessibleUI> target = Resolve(child);
    if (!target)
        return E_INVALIDARG;
    VARIANT self;
    SetChildId(&self, CHILDID_SELF);
    return call(*target.Get(), self);
}

HRESULT CAccessibleUI::get_accParent(IDispatch** parent) {
    if (!parent)
        return E_POINTER;
    *parent = nullptr;
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    CControlUI* const above = CAccessibleTreeUI::ExposedParent(control_);
    if (above) {
        *parent = tree_->ObjectOf(above).Detach();
        return *parent ? S_OK : S_FALSE;
    }
    // The root's parent is the window's own object, as for any window's client area.
    if (!Oleacc().createStdAccessibleObject)
        return S_FALSE;
    return Oleacc().createStdAccessibleObject(tree_->Manager()->GetPaintWindow(), OBJID_WINDOW, IID_IDispatch,
                                              reinterpret_cast<void**>(parent));
}

HRESULT CAccessibleUI::get_accChildCount(LONG* count) {
    if (!count)
        return E_POINTER;
    *count = 0;
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    std::vector<CControlUI*> children;
    CAccessibleTreeUI::ExposedChildren(control_, children);
    *count = static_cast<LONG>(children.size()) + (ShownHostedWindow(control_) ? 1 : 0);
    return S_OK;
}

HRESULT CAccessibleUI::get_accChild(VARIANT child, IDispatch** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    if (IsSelf(child))
        return E_INVALIDARG;
    *object = Resolve(child).Detach();
    if (*object)
        return S_OK;
    return HostedWindowObject(child, object);
}

// A hosted window is the last child, answered by the system's own object for that window.
HRESULT CAccessibleUI::HostedWindowObject(const VARIANT& child, IDispatch** object) {
    const HWND hosted = ShownHostedWindow(control_);
    if (!hosted || child.vt != VT_I4 || !Oleacc().accessibleObjectFromWindow)
        return E_INVALIDARG;
    std::vector<CControlUI*> children;
    CAccessibleTreeUI::ExposedChildren(control_, children);
    if (child.lVal != static_cast<LONG>(children.size()) + 1)
        return E_INVALIDARG;
    const HRESULT result = Oleacc().accessibleObjectFromWindow(
        hosted, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch, reinterpret_cast<void**>(object));
    return SUCCEEDED(result) && *object ? S_OK : E_INVALIDARG;
}

HRESULT CAccessibleUI::get_accName(VARIANT child, BSTR* name) {
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child))
        return OnChild(child,
                       [&](CAccessibleUI& target, VARIANT self) { return target.get_accName(self, name); });
    return ReturnString(Describe().name, name);
}

HRESULT CAccessibleUI::get_accValue(VARIANT child, BSTR* value) {
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child))
        return OnChild(child,
                       [&](CAccessibleUI& target, VARIANT self) { return target.get_accValue(self, value); });
    const TAccessibleInfo info = Describe();
    if (!info.hasValue) {
        if (value)
            *value = nullptr;
        return DISP_E_MEMBERNOTFOUND;
    }
    return ReturnString(info.value, value);
}

HRESULT CAccessibleUI::get_accDescription(VARIANT child, BSTR* description) {
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child))
        return OnChild(child, [&](CAccessibleUI& target, VARIANT self) {
            return target.get_accDescription(self, description);
        });
    if (!control_->GetAccessibleDescription().IsEmpty())
        return ReturnString(control_->GetAccessibleDescription(), description);
    const CUIString hint = control_->GetHintText();
    return ReturnString(hint == Describe().name ? CUIString() : hint, description);
}

HRESULT CAccessibleUI::get_accRole(VARIANT child, VARIANT* role) {
    if (!role)
        return E_POINTER;
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child))
        return OnChild(child,
                       [&](CAccessibleUI& target, VARIANT self) { return target.get_accRole(self, role); });
    SetChildId(role, Describe().role);
    return S_OK;
}

HRESULT CAccessibleUI::get_accState(VARIANT child, VARIANT* state) {
    if (!state)
        return E_POINTER;
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child))
        return OnChild(child,
                       [&](CAccessibleUI& target, VARIANT self) { return target.get_accState(self, state); });
    SetChildId(state, Describe().state);
    return S_OK;
}

HRESULT CAccessibleUI::get_accHelp(VARIANT, BSTR* help) {
    if (help)
        *help = nullptr;
    return control_ ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT CAccessibleUI::get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) {
    if (file)
        *file = nullptr;
    if (topic)
        *topic = -1;
    return control_ ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT CAccessibleUI::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child))
        return OnChild(child, [&](CAccessibleUI& target, VARIANT self) {
            return target.get_accKeyboardShortcut(self, shortcut);
        });
    const wchar_t key = control_->GetAccessKey();
    if (!key)
        return ReturnString(CUIString(), shortcut);
    const wchar_t text[] = {L'A', L'l', L't', L'+', key, 0};
    return ReturnString(text, shortcut);
}

HRESULT CAccessibleUI::get_accFocus(VARIANT* focused) {
    if (!focused)
        return E_POINTER;
    focused->vt = VT_EMPTY;
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    CControlUI* const focus = tree_->Manager()->GetFocusedControl();
    if (!focus || !IsReachable(focus))
        return S_FALSE;
    if (focus == control_) {
        SetChildId(focused, CHILDID_SELF);
        return S_OK;
    }
    for (CControlUI* at = focus->GetParentControl(); at; at = at->GetParentControl()) {
        if (at == control_) {
            SetObject(focused, tree_->ObjectOf(focus));
            return focused->pdispVal ? S_OK : S_FALSE;
        }
    }
    return S_FALSE;
}

HRESULT CAccessibleUI::get_accSelection(VARIANT* selection) {
    if (selection)
        selection->vt = VT_EMPTY;
    return control_ ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT CAccessibleUI::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child))
        return OnChild(child, [&](CAccessibleUI& target, VARIANT self) {
            return target.get_accDefaultAction(self, action);
        });
    const TAccessibleInfo info = Describe();
    if (info.defaultAction.IsEmpty()) {
        if (action)
            *action = nullptr;
        return DISP_E_MEMBERNOTFOUND;
    }
    return ReturnString(LocalisedActionName(info.defaultAction), action);
}

HRESULT CAccessibleUI::accSelect(LONG flags, VARIANT child) {
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child))
        return OnChild(child,
                       [&](CAccessibleUI& target, VARIANT self) { return target.accSelect(flags, self); });
    if (!IsValidSelectionFlags(flags))
        return E_INVALIDARG;
    return control_->DoAccessibleSelect(flags) ? S_OK : S_FALSE;
}

HRESULT CAccessibleUI::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) {
    if (!left || !top || !width || !height)
        return E_POINTER;
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child))
        return OnChild(child, [&](CAccessibleUI& target, VARIANT self) {
            return target.accLocation(left, top, width, height, self);
        });
    const RECT rect = control_->GetItemRect();
    POINT origin = {rect.left, rect.top};
    ClientToScreen(tree_->Manager()->GetPaintWindow(), &origin);
    *left = origin.x;
    *top = origin.y;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

HRESULT CAccessibleUI::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
    if (!end)
        return E_POINTER;
    end->vt = VT_EMPTY;
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    const CComRef<CAccessibleUI> from = Resolve(start);
    if (!from)
        return E_INVALIDARG;
    CControlUI* const origin = from->Control();
    std::vector<CControlUI*> row;
    CControlUI* target = nullptr;
    if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
        CAccessibleTreeUI::ExposedChildren(origin, row);
        if (!row.empty())
            target = direction == NAVDIR_FIRSTCHILD ? row.front() : row.back();
    } else if (direction == NAVDIR_NEXT || direction == NAVDIR_PREVIOUS) {
        CControlUI* const parent = CAccessibleTreeUI::ExposedParent(origin);
        if (parent)
            CAccessibleTreeUI::ExposedChildren(parent, row);
        const auto at = std::find(row.begin(), row.end(), origin);
        if (at != row.end()) {
            if (direction == NAVDIR_NEXT && at + 1 != row.end())
                target = *(at + 1);
            else if (direction == NAVDIR_PREVIOUS && at != row.begin())
                target = *(at - 1);
        }
    } else {
        return E_NOTIMPL;
    }
    if (!target)
        return S_FALSE;
    SetObject(end, tree_->ObjectOf(target));
    return end->pdispVal ? S_OK : S_FALSE;
}

HRESULT CAccessibleUI::accHitTest(LONG x, LONG y, VARIANT* child) {
    if (!child)
        return E_POINTER;
    child->vt = VT_EMPTY;
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    POINT point = {x, y};
    ScreenToClient(tree_->Manager()->GetPaintWindow(), &point);
    const RECT rect = control_->GetItemRect();
    if (!PtInRect(&rect, point))
        return S_FALSE;
    CControlUI* hit = tree_->Manager()->FindControlAt(point);
    // The hit control itself, or its nearest exposed ancestor below this object.
    while (hit && hit != control_ && !(IsReachable(hit) && CAccessibleTreeUI::Describe(hit).exposed))
        hit = hit->GetParentControl();
    CControlUI* inside = hit;
    while (inside && inside != control_)
        inside = inside->GetParentControl();
    if (!hit || !inside || hit == control_) {
        SetChildId(child, CHILDID_SELF);
        return S_OK;
    }
    SetObject(child, tree_->ObjectOf(hit));
    return child->pdispVal ? S_OK : S_FALSE;
}

HRESULT CAccessibleUI::accDoDefaultAction(VARIANT child) {
    if (!control_)
        return CO_E_OBJNOTCONNECTED;
    if (!IsSelf(child))
        return OnChild(child,
                       [&](CAccessibleUI& target, VARIANT self) { return target.accDoDefaultAction(self); });
    return control_->DoAccessibleDefaultAction() ? S_OK : DISP_E_MEMBERNOTFOUND;
}

HRESULT CAccessibleUI::put_accName(VARIANT, BSTR) {
    return E_NOTIMPL;
}

HRESULT CAccessibleUI::put_accValue(VARIANT, BSTR) {
    return E_NOTIMPL;
}

// CAccessibleTreeUI ---

CAccessibleTreeUI::~CAccessibleTreeUI() {
    for (auto& entry : objects_)
        entry.second->Disconnect();
}

bool CAccessibleTreeUI::AnswerGetObject(WPARAM flags, LPARAM objectId, LRESULT& result) {
    if (static_cast<LONG>(objectId) != OBJID_CLIENT || !manager_->GetRoot() || !Oleacc().lresultFromObject)
        return false;
    const CComRef<CAccessibleUI> root = ObjectOf(manager_->GetRoot());
    if (!root)
        return false;
    result = Oleacc().lresultFromObject(IID_IAccessible, flags, static_cast<IAccessible*>(root.Get()));
    return true;
}

void CAccessibleTreeUI::Notify(CControlUI* control, DWORD event) {
    if (!IsReachable(control))
        return;
    // The root is the client object itself; every other control is named by its id.
    const LONG child = control == manager_->GetRoot() ? CHILDID_SELF : IdOf(control);
    NotifyWinEvent(event, manager_->GetPaintWindow(), OBJID_CLIENT, child);
}

void CAccessibleTreeUI::Forget(CControlUI* control) {
    const auto object = objects_.find(control);
    if (object != objects_.end()) {
        object->second->Disconnect();
        objects_.erase(object);
    }
    const auto id = ids_.find(control);
    if (id != ids_.end()) {
        controls_.erase(id->second);
        ids_.erase(id);
    }
}

LONG CAccessibleTreeUI::IdOf(CControlUI* control) {
    const auto found = ids_.find(control);
    if (found != ids_.end())
        return found->second;
    // Negative, so that an id never reads as a position among an object's children.
    const LONG id = --lastId_;
    ids_[control] = id;
    controls_[id] = control;
    return id;
}

CComRef<CAccessibleUI> CAccessibleTreeUI::ObjectOf(CControlUI* control) {
    if (!IsReachable(control))
        return {};
    CComRef<CAccessibleUI>& object = objects_[control];
    if (!object)
        object = CComRef<CAccessibleUI>::Adopt(new CAccessibleUI(this, control, IdOf(control)));
    return object;
}

CComRef<CAccessibleUI> CAccessibleTreeUI::ObjectById(LONG id) {
    const auto found = controls_.find(id);
    return found == controls_.end() ? CComRef<CAccessibleUI>() : ObjectOf(found->second);
}

CControlUI* CAccessibleTreeUI::ExposedParent(CControlUI* control) {
    for (CControlUI* at = control->GetParentControl(); at; at = at->GetParentControl()) {
        if (Describe(at).exposed)
            return at;
    }
    return nullptr;
}

void CAccessibleTreeUI::ExposedChildren(CControlUI* control, std::vector<CControlUI*>& children) {
    std::vector<CControlUI*> listed;
    control->ListAccessibleChildren(listed);
    for (CControlUI* const child : listed) {
        if (Describe(child).exposed)
            children.push_back(child);
        else
            ExposedChildren(child, children);
    }
}

bool CAccessibleTreeUI::HasExposedChild(CControlUI* control) {
    std::vector<CControlUI*> listed;
    control->ListAccessibleChildren(listed);
    // A container left out has nothing to read below it; only another control left out (a
    // decoration) may still hold readable parts.
    return std::any_of(listed.begin(), listed.end(), [](CControlUI* child) {
        return Describe(child).exposed || (!child->GetInterfaceOf(L"IContainer") && HasExposedChild(child));
    });
}

TAccessibleInfo CAccessibleTreeUI::Describe(CControlUI* control) {
    TAccessibleInfo info;
    if (!control)
        return info;
    control->DescribeForAccessibility(info);
    if (CControlUI* const parent = control->GetParentControl())
        parent->DescribeAccessibleChild(control, info);
    else
        DescribeWindowRoot(control, info);
    return info;
}

// The root answers for the window's client area: in a top-level window it is the dialog the
// window shows, read by the window's title, which is what a reader announces first.
void CAccessibleTreeUI::DescribeWindowRoot(CControlUI* root, TAccessibleInfo& info) {
    CWindowManagerUI* const manager = root->GetWindowManager();
    const HWND window = manager && manager->GetRoot() == root ? manager->GetPaintWindow() : nullptr;
    if (!window || (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD))
        return;
    if (info.role == ROLE_SYSTEM_GROUPING)
        info.role = ROLE_SYSTEM_DIALOG;
    if (!info.name.IsEmpty())
        return;
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    info.name = title;
}

}  // namespace SkinKit
