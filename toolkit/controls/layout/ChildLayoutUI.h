#pragma once

#include <windows.h>

#include <memory>

#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/ground/UIString.h"

namespace SkinKit {

class IDialogBuilderCallback;
struct TSkinPageOrigin;

// A container whose children come from a skin document of their own ("source"), so that the
// pages of a window can live in files of their own. The document is read the way the window's
// own was: from the skin folder or archive, or, when the window's skin came from the program's
// resources, as the resource of that number and type. It is built into the layout when the
// layout is initialised (and again whenever "source" changes afterwards), with the builder
// callback of the build that created the layout. A document that cannot be read leaves the
// layout empty. The document's root is only a wrapper; its resource elements are registered.
class CChildLayoutUI : public CContainerUI {
public:
    CChildLayoutUI();
    ~CChildLayoutUI() override;

    // Identity ---------------------------------------------------------------------------------
    const wchar_t* GetControlClass() const override;
    void* GetInterfaceOf(const wchar_t* name) override;

    // Source -----------------------------------------------------------------------------------
    const CUIString& GetPageSource() const { return source_; }
    // Rebuilds the children at once when the layout was already initialised.
    void SetPageSource(const wchar_t* source);
    // Called by the skin builder that creates the layout: the callback for unknown tags (not
    // owned, may be null), the resource type the window's skin was read with (null for the
    // skin folder or archive), and where the layout stands in that build, so that its page keeps
    // the build's limits.
    void SetBuildContext(IDialogBuilderCallback* callback,
                         const wchar_t* resourceType,
                         std::shared_ptr<TSkinPageOrigin> origin);

    // Events and attributes --------------------------------------------------------------------
    // Called by Initialize when the layout joins an attached tree under a parent: builds the
    // document, once for each source.
    void OnInitialize() override;
    void ApplyAttribute(const wchar_t* name, const wchar_t* value) override;

private:
    void BuildPage();
    const wchar_t* ResourceType() const;

    CUIString source_;
    // The source the children were built from; an initialisation after a move to another
    // parent does not build them twice.
    CUIString builtSource_;
    bool initialized_ = false;
    IDialogBuilderCallback* callback_ = nullptr;
    WORD resourceTypeId_ = 0;
    CUIString resourceTypeName_;
    std::shared_ptr<TSkinPageOrigin> origin_;
};

}  // namespace SkinKit
