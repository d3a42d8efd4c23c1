#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/ground/NameOrId.h"
#include "toolkit/skin/SkinMarkup.h"
#include "toolkit/window/SkinError.h"

namespace SkinKit {

class CControlUI;
class CWindowManagerUI;
class IContainerUI;

// An application object that creates controls of its own classes for tags the builder does
// not know.
class IDialogBuilderCallback {
public:
    // Called by the builder with the tag as written; null skips the element and its subtree.
    virtual CControlUI* CreateCustomControl(const wchar_t* tagName) = 0;

protected:
    ~IDialogBuilderCallback() = default;
};

// What one build may still spend, includes and pages and all: the builders of its includes, and
// of the pages of the child layouts it made, however much later those are built, spend the same.
struct TSkinBuildBudget {
    int controlsLeft = 0;
    int includesLeft = 0;
    // Something was left out because the budget was spent, and whether that was told.
    bool spent = false;
    bool spentReported = false;
    bool depthReported = false;
    // The tags whose default lists were checked: a list is reported once, not per control.
    std::vector<std::wstring> defaultsChecked;
    // The control names given so far, each with the place of its first element.
    std::map<std::wstring, TSkinError> names;
};

// Where a child layout stands, kept by the layout for the build of its page: the budget of the
// build that made it, its element level and include level, the documents open above it (their
// names in lower case, `\` for `/`), and its element's place for what its page cannot do.
struct TSkinPageOrigin {
    std::shared_ptr<TSkinBuildBudget> budget;
    int depth = 0;
    int includeDepth = 0;
    std::vector<std::wstring> openDocuments;
    CUIString file;
    TSkinPlace place;
    // A page built again later, when a program changes the source, starts a budget of its own.
    bool budgetTaken = false;
};

// Turns a skin document into a tree of controls: registers the document's fonts, images,
// default lists and language texts with a window manager, applies the root's window attributes,
// then creates one control per control element. The controls belong to the caller (the top one)
// and to their parents; the builder owns only its document.
//
// Every fault the builder finds is reported, with the document's name and the element's or
// attribute's line and column, to the manager's skin error log (manager.SkinErrors()), or to the
// builder's own log (Errors()) for a build without a manager: a document that cannot be read or
// parsed (with the path tried or the text found), unknown tags, attributes no class of the
// control's chain knows, images that do not resolve, resource elements without what they need,
// controls that cannot be inserted, and limits reached. A null result always comes with a reason.
class CSkinBuilder {
public:
    // Includes and pages nested deeper than this are skipped, so a document that includes itself
    // ends; a page already open above its child layout is not built in it.
    static constexpr int kMaxIncludeDepth = 16;
    // Elements nested deeper than this are skipped with their subtrees, so that every recursive
    // pass over the finished tree (layout, painting, hit testing, destruction) stays well inside
    // the stack.
    static constexpr int kMaxElementDepth = 256;
    // The work of one build, includes and pages and all: after this many controls, or this many
    // include instantiations, the build adds nothing more and returns what it has. Far more than a
    // window shows (long lists are virtual), and few enough that a window stacking them all over
    // one another still paints and closes within seconds.
    static constexpr int kMaxControls = 20000;
    static constexpr int kMaxIncludeInstances = 200;

    CSkinBuilder();
    ~CSkinBuilder();
    CSkinBuilder(const CSkinBuilder&) = delete;
    CSkinBuilder& operator=(const CSkinBuilder&) = delete;

    // source is a resource id (of type, in the manager's resource module), a document text
    // starting with "<", or a name in the skin folder or archive. callback, manager and parent
    // may be null; without a manager nothing is registered and no window attribute is applied.
    // Returns the first control created at the top level of the document, or null.
    CControlUI* Build(CNameOrId source,
                      const wchar_t* type = nullptr,
                      IDialogBuilderCallback* callback = nullptr,
                      CWindowManagerUI* manager = nullptr,
                      CControlUI* parent = nullptr);
    // The same from the document already loaded.
    CControlUI* BuildLoaded(IDialogBuilderCallback* callback,
                            CWindowManagerUI* manager = nullptr,
                            CControlUI* parent = nullptr);
    CSkinMarkup& Document() { return document_; }
    // The findings of the builds made without a manager.
    const CSkinErrorLog& Errors() const { return ownLog_; }
    // Called by a child layout before it builds its page with this builder: the origin the
    // builder gave the layout. Null builds as a document of its own.
    void SetPageOrigin(std::shared_ptr<TSkinPageOrigin> origin) { origin_ = std::move(origin); }

private:
    using Severity = TSkinError::Severity;
    void Report(Severity severity, TSkinPlace place, const CUIString& text) const;
    void ReportLoadFailure() const;
    void ReportSpentBudget() const;
    void UseLog(CWindowManagerUI* manager);
    void StartBudget();
    void OpenDocument(const CUIString& name);
    bool AcceptPage() const;
    std::shared_ptr<TSkinPageOrigin> MakePageOrigin(const CSkinMarkupNode& element, int depth) const;
    void ReportDepthLimit(TSkinPlace place, const CUIString& file) const;
    bool LoadDocument(CNameOrId source, const wchar_t* type, CWindowManagerUI* manager);
    bool LoadResource(CNameOrId source, const wchar_t* type);
    bool AdmitsDocument(const wchar_t* name, CWindowManagerUI* manager) const;
    void RegisterResources(const CSkinMarkupNode& root, CWindowManagerUI* manager) const;
    void RegisterResource(const CSkinMarkupNode& node, CWindowManagerUI* manager) const;
    void ApplyWindowAttributes(const CSkinMarkupNode& root, CWindowManagerUI* manager) const;
    // depth is the nesting level of node's children; the root's children are at level 1.
    CControlUI* BuildChildren(const CSkinMarkupNode& node,
                              CControlUI* parent,
                              CWindowManagerUI* manager,
                              int depth);
    void BuildInclude(const CSkinMarkupNode& element,
                      CControlUI* parent,
                      CWindowManagerUI* manager,
                      int depth);
    // Null once the build's control budget is spent.
    CControlUI* CreateControl(const wchar_t* tag);
    enum TInsertion { INSERTED, DROPPED, LEVEL_ENDS };

    // LEVEL_ENDS when the parent has no container interface; the control is destroyed unless
    // it was inserted.
    static TInsertion InsertControl(const CSkinMarkupNode& element,
                                    CControlUI* control,
                                    CControlUI* parent,
                                    IContainerUI*& container,
                                    bool& containerAsked);
    // A tree node goes into its parent node or, at the top, into the tree view; LEVEL_ENDS when
    // the parent is neither. Without a parent the element is skipped with its subtree.
    TInsertion BuildTreeNode(const CSkinMarkupNode& element,
                             CControlUI* parent,
                             CWindowManagerUI* manager,
                             int depth);
    TInsertion ReportInsertion(TInsertion insertion,
                               const CSkinMarkupNode& element,
                               CControlUI* parent) const;
    static void Detach(CControlUI* control, CControlUI* parent);
    void ApplyElementAttributes(const CSkinMarkupNode& element,
                                CControlUI* control,
                                CWindowManagerUI* manager) const;
    void CheckLanguageTexts(const CSkinMarkupNode& element, int attribute) const;
    void CheckName(const CSkinMarkupNode& element, int attribute) const;
    void ApplyDefaultAttributes(const CSkinMarkupNode& element,
                                CControlUI* control,
                                CWindowManagerUI* manager) const;

    CSkinMarkup document_;
    IDialogBuilderCallback* callback_ = nullptr;
    const wchar_t* resourceType_ = nullptr;
    int includeDepth_ = 0;
    // The element level an included document's top controls take.
    int baseDepth_ = 0;
    // A top-level build starts a budget; its includes and pages spend the same one.
    std::shared_ptr<TSkinBuildBudget> budget_;
    bool isInclude_ = false;
    std::shared_ptr<TSkinPageOrigin> origin_;
    // The document as the skin or the caller named it: empty for a text given by the caller.
    CUIString documentName_;
    // The documents open above this builder's, and with its own.
    std::vector<std::wstring> documentsAbove_;
    std::vector<std::wstring> openDocuments_;
    // Where an include's or a page's builder came from, for a document it cannot read.
    CUIString includedFrom_;
    TSkinPlace includePlace_;
    const wchar_t* cannotRead_ = L"cannot include ";
    CSkinErrorLog ownLog_;
    // The manager's log during a build that has one; an include's repetitions after the first
    // report to their builder's own log, so that each finding is told once.
    CSkinErrorLog* log_ = &ownLog_;
};

}  // namespace SkinKit
