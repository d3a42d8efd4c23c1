#pragma once

#include <windows.h>

#include <oleacc.h>

#include <unordered_map>
#include <vector>

#include "toolkit/ground/ComRef.h"
#include "toolkit/ground/UIString.h"

namespace SkinKit {

class CControlUI;
class CWindowManagerUI;

// What a screen reader is told about one control. Controls fill it in DescribeForAccessibility.
struct TAccessibleInfo {
    LONG role = ROLE_SYSTEM_GROUPING;
    CUIString name;
    CUIString value;
    bool hasValue = false;
    LONG state = 0;
    // Empty when the control has no default action.
    CUIString defaultAction;
    // False leaves the control out of the accessible tree (decoration); its children move up to
    // the nearest exposed ancestor.
    bool exposed = true;
};

class CAccessibleTreeUI;

// The IAccessible of one control. Clients may hold it after the control is gone: it then answers
// every call with CO_E_OBJNOTCONNECTED.
class CAccessibleUI final : public IAccessible {
public:
    CAccessibleUI(CAccessibleTreeUI* tree, CControlUI* control, LONG id);
    CAccessibleUI(const CAccessibleUI&) = delete;
    CAccessibleUI& operator=(const CAccessibleUI&) = delete;

    void Disconnect();
    CControlUI* Control() const { return control_; }
    LONG Id() const { return id_; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: no type information; clients call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE
    Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE
    accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override;

private:
    ~CAccessibleUI() = default;
    // The object a child argument names (this for CHILDID_SELF), with a reference; null when it
    // names nothing or the control is gone.
    CComRef<CAccessibleUI> Resolve(const VARIANT& child);
    template <class Call>
    HRESULT OnChild(const VARIANT& child, Call call);
    HRESULT HostedWindowObject(const VARIANT& child, IDispatch** object);
    TAccessibleInfo Describe() const;
    HRESULT ReturnString(const CUIString& text, BSTR* out) const;

    CAccessibleTreeUI* tree_;
    CControlUI* control_;
    const LONG id_;
    LONG references_ = 1;
};

// A window manager's accessible tree: answers WM_GETOBJECT, hands out one object per control and
// the negative child ids that WinEvents name them by, and announces changes.
class CAccessibleTreeUI {
public:
    explicit CAccessibleTreeUI(CWindowManagerUI* manager) : manager_(manager) {}
    ~CAccessibleTreeUI();
    CAccessibleTreeUI(const CAccessibleTreeUI&) = delete;
    CAccessibleTreeUI& operator=(const CAccessibleTreeUI&) = delete;

    // The answer to WM_GETOBJECT; false when the message asks for another object than the client.
    bool AnswerGetObject(WPARAM flags, LPARAM objectId, LRESULT& result);
    // Announces event (EVENT_OBJECT_...) for control, when it is part of the attached tree.
    void Notify(CControlUI* control, DWORD event);
    // Called before a control leaves the manager: its object disconnects and its id is retired.
    void Forget(CControlUI* control);

    CWindowManagerUI* Manager() const { return manager_; }
    // The object of control with a reference, created on first use; null for a control outside
    // the attached tree.
    CComRef<CAccessibleUI> ObjectOf(CControlUI* control);
    CComRef<CAccessibleUI> ObjectById(LONG id);

    // The exposed neighbours of a control in the accessible tree.
    static CControlUI* ExposedParent(CControlUI* control);
    static void ExposedChildren(CControlUI* control, std::vector<CControlUI*>& children);
    // Stops at the first one, so that a layout can ask it of its subtree cheaply.
    static bool HasExposedChild(CControlUI* control);
    static TAccessibleInfo Describe(CControlUI* control);

private:
    LONG IdOf(CControlUI* control);
    static void DescribeWindowRoot(CControlUI* root, TAccessibleInfo& info);

    CWindowManagerUI* const manager_;
    std::unordered_map<CControlUI*, CComRef<CAccessibleUI>> objects_;
    std::unordered_map<CControlUI*, LONG> ids_;
    std::unordered_map<LONG, CControlUI*> controls_;
    LONG lastId_ = 0;
};

}  // namespace SkinKit
