/*
 * Turns a skin document into a tree of controls. Build finds and parses the document; BuildLoaded
 * then registers the resource elements under the root, so that the controls made next can refer to
 * them, and hands the root to the recursive BuildChildren. An include is built at once by a nested
 * CSkinBuilder; a child layout only receives a TSkinPageOrigin, from which a later builder goes
 * on. A shared budget limits controls and include repetitions across these builders and remembers
 * names and reported limits. Findings go to a log, with the place they concern.
 */
#include "toolkit/skin/SkinBuilder.h"

#include <wchar.h>
#include <wctype.h>

#include <algorithm>

#include "toolkit/controls/base/ContainerUI.h"
#include "toolkit/controls/base/ControlUI.h"
#include "toolkit/controls/base/ScrollBarUI.h"
#include "toolkit/controls/basic/ButtonUI.h"
#include "toolkit/controls/basic/GifAnimUI.h"
#include "toolkit/controls/basic/LabelUI.h"
#include "toolkit/controls/basic/OptionUI.h"
#include "toolkit/controls/basic/ProgressUI.h"
#include "toolkit/controls/basic/SliderUI.h"
#include "toolkit/controls/basic/TextUI.h"
#include "toolkit/controls/fields/DateTimeUI.h"
#include "toolkit/controls/fields/EditUI.h"
#include "toolkit/controls/fields/RichEditUI.h"
#include "toolkit/controls/hosted/ActiveXUI.h"
#include "toolkit/controls/hosted/WebBrowserUI.h"
#include "toolkit/controls/layout/ChildLayoutUI.h"
#include "toolkit/controls/layout/HorizontalLayoutUI.h"
#include "toolkit/controls/layout/TabLayoutUI.h"
#include "toolkit/controls/layout/TileLayoutUI.h"
#include "toolkit/controls/layout/VerticalLayoutUI.h"
#include "toolkit/controls/lists/ComboUI.h"
#include "toolkit/controls/lists/ListBodyUI.h"
#include "toolkit/controls/lists/ListContainerElementUI.h"
#include "toolkit/controls/lists/ListHBoxElementUI.h"
#include "toolkit/controls/lists/ListHeaderItemUI.h"
#include "toolkit/controls/lists/ListHeaderUI.h"
#include "toolkit/controls/lists/ListLabelElementUI.h"
#include "toolkit/controls/lists/ListTextElementUI.h"
#include "toolkit/controls/lists/ListUI.h"
#include "toolkit/controls/lists/TreeNodeUI.h"
#include "toolkit/controls/lists/TreeViewUI.h"
#include "toolkit/draw/ImageDescriptor.h"
#include "toolkit/ground/SkinValueWatch.h"
#include "toolkit/window/SkinArchive.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

// Reported both for a node without a parent and for one whose parent is neither a tree view nor a
// node.
constexpr wchar_t kTreeNodePlace[] = L"a 'TreeNode' must stand in a 'TreeView' or in another 'TreeNode'";

// The longest "count" or "source" value of an include that is read.
constexpr int kIncludeValueCapacity = 499;

// The control factory --------------------------------------------------------------------------

template <typename T>
CControlUI* Make() {
    return new T();
}

struct TFactoryEntry {
    const wchar_t* tag;
    // Counted without the terminator, so that it can be compared with wcslen of the tag.
    size_t length;
    CControlUI* (*create)();
};

// The size of the literal includes its terminator: L"Text" has 5 elements, so the length is 4. The
// tag must therefore be a string literal; for a pointer sizeof would give the size of the pointer.
#define SKINKIT_FACTORY(tag, type) \
    { tag, sizeof(tag) / sizeof(wchar_t) - 1, &Make<type> }

// Tags of classes this toolkit does not have are missing on purpose: they go to the callback.
const TFactoryEntry kFactory[] = {
    SKINKIT_FACTORY(L"Text", CTextUI),
    SKINKIT_FACTORY(L"VBox", CVerticalLayoutUI),
    SKINKIT_FACTORY(L"HBox", CHorizontalLayoutUI),
    SKINKIT_FACTORY(L"Label", CLabelUI),
    SKINKIT_FACTORY(L"Button", CButtonUI),
    SKINKIT_FACTORY(L"Option", COptionUI),
    SKINKIT_FACTORY(L"Control", CControlUI),
    SKINKIT_FACTORY(L"CheckBox", CCheckBoxUI),
    SKINKIT_FACTORY(L"Progress", CProgressUI),
    SKINKIT_FACTORY(L"Container", CContainerUI),
    SKINKIT_FACTORY(L"Edit", CEditUI),
    SKINKIT_FACTORY(L"RichEdit", CRichEditUI),
    SKINKIT_FACTORY(L"DateTime", CDateTimeUI),
    SKINKIT_FACTORY(L"ScrollBar", CScrollBarUI),
    SKINKIT_FACTORY(L"Slider", CSliderUI),
    SKINKIT_FACTORY(L"TabLayout", CTabLayoutUI),
    SKINKIT_FACTORY(L"TileLayout", CTileLayoutUI),
    SKINKIT_FACTORY(L"ChildLayout", CChildLayoutUI),
    SKINKIT_FACTORY(L"VerticalLayout", CVerticalLayoutUI),
    SKINKIT_FACTORY(L"HorizontalLayout", CHorizontalLayoutUI),
    SKINKIT_FACTORY(L"List", CListUI),
    SKINKIT_FACTORY(L"ListHeader", CListHeaderUI),
    SKINKIT_FACTORY(L"ListHeaderItem", CListHeaderItemUI),
    SKINKIT_FACTORY(L"ListTextElement", CListTextElementUI),
    SKINKIT_FACTORY(L"ListLabelElement", CListLabelElementUI),
    SKINKIT_FACTORY(L"ListHBoxElement", CListHBoxElementUI),
    SKINKIT_FACTORY(L"ListContainerElement", CListContainerElementUI),
    SKINKIT_FACTORY(L"Tree", CTreeViewUI),
    SKINKIT_FACTORY(L"TreeView", CTreeViewUI),
    SKINKIT_FACTORY(L"Combo", CComboUI),
    SKINKIT_FACTORY(L"ComboBox", CComboUI),
    SKINKIT_FACTORY(L"ActiveX", CActiveXUI),
    SKINKIT_FACTORY(L"WebBrowser", CWebBrowserUI),
};

// The one tag whose letter case must be exact.
constexpr wchar_t kGifAnimTag[] = L"GifAnim";

#undef SKINKIT_FACTORY

// Compares the lengths first, so that a full comparison runs only for entries that can match.
// "vbox" finds VBox, but "gifanim" fails the exact test and is not in the table, so it yields null
// like any other unknown tag. The caller owns the new control.
CControlUI* CreateByTag(const wchar_t* tag) {
    if (wcscmp(tag, kGifAnimTag) == 0)
        return new CGifAnimUI();
    const size_t length = wcslen(tag);
    for (const TFactoryEntry& entry : kFactory) {
        if (entry.length == length && _wcsicmp(entry.tag, tag) == 0)
            return entry.create();
    }
    return nullptr;
}

// Resource elements ------------------------------------------------------------------------------

// Names of one document compare equal however their letter case and separators are written.
std::wstring DocumentKey(const CUIString& name) {
    // "Skins/Main.xml" and "skins\MAIN.XML" both become "skins\main.xml". Letters outside A to Z
    // keep their case.
    std::wstring key = name.Data();
    for (wchar_t& c : key) {
        if (c == L'/')
            c = L'\\';
        else if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return key;
}

bool IsTag(const CSkinMarkupNode& node, const wchar_t* tag) {
    return _wcsicmp(node.TagName(), tag) == 0;
}

// "cover" is matched exactly, name and value, and read in place: no copy on the recursive path.
bool IsCover(const CSkinMarkupNode& element) {
    for (int i = 0; i < element.AttributeCount(); ++i) {
        if (wcscmp(element.AttributeNameAt(i), L"cover") == 0)
            return wcscmp(element.AttributeValueAt(i), L"true") == 0;
    }
    return false;
}

// An include's "count" or "source", cut to kIncludeValueCapacity characters; false when absent.
bool IncludeValue(const CSkinMarkupNode& element, const wchar_t* name, CUIString& value) {
    for (int i = 0; i < element.AttributeCount(); ++i) {
        if (wcscmp(element.AttributeNameAt(i), name) != 0)
            continue;
        const wchar_t* const text = element.AttributeValueAt(i);
        // wcsnlen stops at the terminator or after 499 characters, whichever comes first, so
        // Assign is never told to copy past the end of the text.
        value.Assign(text, static_cast<int>(wcsnlen(text, kIncludeValueCapacity)));
        return true;
    }
    return false;
}

// BuildChildren uses this to skip such elements at any depth, while RegisterResources reads only
// the direct children of a document's root. A tag added here needs a branch in RegisterResource
// too.
bool IsResourceElement(const CSkinMarkupNode& node) {
    return IsTag(node, L"Image") || IsTag(node, L"Font") || IsTag(node, L"Default") ||
           IsTag(node, L"MultiLanguage");
}

// The attributes of resource elements are matched with letter case ignored.
class CResourceAttributes {
public:
    explicit CResourceAttributes(const CSkinMarkupNode& node) : node_(node) {}

    // Null when the element has no such attribute.
    const wchar_t* Text(const wchar_t* name) const {
        for (int i = 0; i < node_.AttributeCount(); ++i) {
            if (_wcsicmp(node_.AttributeNameAt(i), name) == 0)
                return node_.AttributeValueAt(i);
        }
        return nullptr;
    }
    // The fallback stands for an absent attribute only. A text that does not begin with a number
    // reads as 0, and "12px" reads as 12.
    int Number(const wchar_t* name, int fallback) const {
        const wchar_t* const text = Text(name);
        return text ? static_cast<int>(wcstol(text, nullptr, 10)) : fallback;
    }
    bool Flag(const wchar_t* name) const {
        const wchar_t* const text = Text(name);
        return text && _wcsicmp(text, L"true") == 0;
    }
    // "#FF8000" and "FF8000" both give 0xFF8000; an absent attribute gives 0.
    DWORD Hex(const wchar_t* name) const {
        const wchar_t* text = Text(name);
        if (!text)
            return 0;
        if (*text == L'#')
            ++text;
        return wcstoul(text, nullptr, 16);
    }

private:
    const CSkinMarkupNode& node_;
};

// What registering a resource element found wrong; an empty text when nothing.
struct TResourceProblem {
    TSkinError::Severity severity = TSkinError::Severity::Warning;
    CUIString text;
};

TResourceProblem Incomplete(const wchar_t* text) {
    return {TSkinError::Severity::Warning, text};
}

CUIString Quoted(const wchar_t* text) {
    return CUIString(L"'") + text + L"'";
}

// FormatText holds one inline buffer: longer texts are joined from their parts.
CUIString Decimal(int number) {
    CUIString text;
    FormatText(text, L"%d", number);
    return text;
}

TResourceProblem RegisterFont(const CResourceAttributes& font, CWindowManagerUI* manager) {
    // The fallback of -1 makes a missing id fail the same test as a negative one.
    const int id = font.Number(L"id", -1);
    const wchar_t* const name = font.Text(L"name");
    if (id < 0 || !name)
        return Incomplete(L"'Font' needs an 'id' of 0 or more and a 'name'; it is skipped");
    const int size = font.Number(L"size", 12);
    const bool bold = font.Flag(L"bold");
    const bool underline = font.Flag(L"underline");
    const bool italic = font.Flag(L"italic");
    const bool shared = font.Flag(L"shared");
    manager->AddFont(id, name, size, bold, underline, italic, shared);
    if (font.Flag(L"default"))
        manager->SetDefaultFont(name, size, bold, underline, italic, shared);
    return {};
}

TResourceProblem RegisterImage(const CResourceAttributes& image, CWindowManagerUI* manager) {
    const wchar_t* const name = image.Text(L"name");
    if (!name)
        return Incomplete(L"'Image' without a 'name' is skipped");
    // "shared" keeps the loaded pixels for recolouring; the image goes to the window's table.
    if (manager->AddImage(name, image.Text(L"restype"), image.Hex(L"mask"), image.Flag(L"shared"), false))
        return {};
    return {TSkinError::Severity::Error, CUIString(L"image ") + Quoted(name) + L" not found"};
}

TResourceProblem RegisterDefault(const CResourceAttributes& list, CWindowManagerUI* manager) {
    const wchar_t* const name = list.Text(L"name");
    if (!name)
        return Incomplete(L"'Default' without a 'name' is skipped");
    const wchar_t* const value = list.Text(L"value");
    manager->AddDefaultAttributeList(name, value ? value : L"", list.Flag(L"shared"));
    return {};
}

TResourceProblem RegisterLanguageText(const CResourceAttributes& text) {
    const int id = text.Number(L"id", -1);
    const wchar_t* const value = text.Text(L"value");
    if (id < 0 || !value)
        return Incomplete(L"'MultiLanguage' needs an 'id' of 0 or more and a 'value'; it is skipped");
    CWindowManagerUI::AddLanguageText(id, value);
    return {};
}

// True when a number in the descriptor's dest, source or corner is past what drawing takes.
bool HasNumberPastLimit(const wchar_t* descriptor) {
    for (const wchar_t* key : {L"dest='", L"source='", L"corner='"}) {
        const wchar_t* p = wcsstr(descriptor, key);
        if (!p)
            continue;
        // Signs and commas are stepped over, so -70000 is judged by its magnitude, 70000. In
        // dest='0,0,120,40' the numbers 0, 0, 120 and 40 are tested in turn. On overflow wcstoll
        // returns its largest value, so a very long row of digits still counts as past the limit.
        for (p += wcslen(key); *p && *p != L'\''; ++p) {
            if (!iswdigit(*p))
                continue;
            wchar_t* end = nullptr;
            if (wcstoll(p, &end, 10) > kMaxDescriptorNumber)
                return true;
            // end is the first character after the number; the loop's ++p must land on it, or a
            // closing quote would be skipped.
            p = end - 1;
        }
    }
    return false;
}

// Tells the builder's log what the controls notice while one element's attributes are applied:
// at the attribute being applied, or at the element while its tag's default list is applied.
class CAttributeWatch final : public ISkinValueWatchUI {
public:
    // Keeps references, so the log, the file name and the element must outlive the watch; callers
    // make it on the stack for one element. The manager may be null, and then images and font
    // numbers are not checked.
    CAttributeWatch(CSkinErrorLog& log,
                    const CUIString& file,
                    const CSkinMarkupNode& element,
                    CWindowManagerUI* manager)
        : log_(log), file_(file), element_(element), manager_(manager) {}

    // -1 for the default list.
    void SetAttribute(int index) { attribute_ = index; }

    void OnUnknownAttribute(const wchar_t* name) override {
        Report(TSkinError::Severity::Warning, element_.AttributePlaceAt(attribute_),
               Quoted(element_.TagName()) + L" has no attribute " + Quoted(name));
    }

    // Resolved as the drawing resolves it, so that what the check finds is what a paint finds.
    void OnImageDescriptor(const wchar_t* descriptor) override {
        if (HasNumberPastLimit(descriptor)) {
            Report(TSkinError::Severity::Error, element_.AttributeValuePlaceAt(attribute_),
                   CUIString(L"a number of 'dest', 'source' or 'corner' is past ") +
                       Decimal(kMaxDescriptorNumber) + L": it is cut to that");
        }
        if (!manager_)
            return;
        const TParsedImageDescriptor parsed = ParseImageDescriptor(descriptor);
        if (parsed.name.IsEmpty())
            return;
        if (manager_->FindOrLoadImage(parsed.name.Data(), parsed.hasType ? parsed.type.Data() : nullptr,
                                      parsed.mask, parsed.recolourable))
            return;
        Report(TSkinError::Severity::Error, element_.AttributeValuePlaceAt(attribute_),
               CUIString(L"image ") + Quoted(parsed.name.Data()) + L" not found");
    }

    void OnBadValue(const wchar_t* value, const wchar_t* expected) override {
        CUIString text = CUIString(L"value ") + Quoted(value);
        // In the default list there is no attribute of the element to name; Report puts a mention
        // of the list in front of the text instead.
        if (attribute_ >= 0)
            text += CUIString(L" of ") + Quoted(element_.AttributeNameAt(attribute_));
        Report(TSkinError::Severity::Error, element_.AttributeValuePlaceAt(attribute_),
               text + L" is not " + expected);
    }

    // A number the window has no font of draws in the default font.
    void OnFontNumber(int id) override {
        // Maps the number to a font and back. A number without a font yields the default font,
        // which maps back to another number, so the two differ. Negative numbers are passed over
        // without a report.
        if (!manager_ || id < 0 || manager_->FindFontId(manager_->GetFont(id)) == id)
            return;
        CUIString text;
        FormatText(text, L"font %d not found: no 'Font' has that 'id'", id);
        Report(TSkinError::Severity::Error, element_.AttributeValuePlaceAt(attribute_), text);
    }

private:
    void Report(TSkinError::Severity severity, TSkinPlace place, const CUIString& text) const {
        if (attribute_ < 0) {
            // A default list is not written in this element, so the place passed in has no meaning
            // and the element's own is used.
            const TSkinPlace at = element_.Place();
            log_.Report({severity, file_, at.line, at.column,
                         CUIString(L"in the default list of ") + Quoted(element_.TagName()) + L": " + text});
            return;
        }
        log_.Report({severity, file_, place.line, place.column, text});
    }

    CSkinErrorLog& log_;
    const CUIString& file_;
    const CSkinMarkupNode& element_;
    CWindowManagerUI* const manager_;
    int attribute_ = -1;
};

}  // namespace

CSkinBuilder::CSkinBuilder() = default;

CSkinBuilder::~CSkinBuilder() {
    document_.Reset();
}

// Loading ----------------------------------------------------------------------------------------

// Reports ------------------------------------------------------------------------------------------

void CSkinBuilder::Report(Severity severity, TSkinPlace place, const CUIString& text) const {
    log_->Report({severity, documentName_, place.line, place.column, text});
}

// A document an include or a page cannot read is reported at the element that names it; a syntax
// error at its own place.
void CSkinBuilder::ReportLoadFailure() const {
    const CUIString reason = document_.ErrorSummary();
    // Both conditions are needed: a top-level document has no element that names it, and without
    // an error path the failure is a syntax error, which has a place of its own.
    if ((isInclude_ || origin_) && !document_.ErrorPath().IsEmpty()) {
        log_->Report({Severity::Error, includedFrom_, includePlace_.line, includePlace_.column,
                      CUIString(cannotRead_) + Quoted(documentName_.Data()) + L": " + reason});
        return;
    }
    Report(Severity::Error, document_.ErrorPlace(), reason);
}

// The file is passed in because the place may lie in another document: an include is reported in
// this one, a page in the document of its child layout.
void CSkinBuilder::ReportDepthLimit(TSkinPlace place, const CUIString& file) const {
    CUIString text;
    FormatText(text, L"pages and includes nested deeper than %d levels are left out", kMaxIncludeDepth);
    log_->Report({Severity::Error, file, place.line, place.column, text});
}

// Speaks once per budget, however many builders share it: spent is set where something is left
// out, and BuildLoaded calls this only in a builder that is not an include. The message has no
// place, since the limit belongs to the skin as a whole.
void CSkinBuilder::ReportSpentBudget() const {
    if (!budget_->spent || budget_->spentReported)
        return;
    budget_->spentReported = true;
    Report(Severity::Error, TSkinPlace(),
           CUIString(L"the skin reached the limit of ") + Decimal(kMaxControls) + L" controls or " +
               Decimal(kMaxIncludeInstances) + L" include repetitions; the rest is left out");
}

// Loading ----------------------------------------------------------------------------------------

bool CSkinBuilder::LoadDocument(CNameOrId source, const wchar_t* type, CWindowManagerUI* manager) {
    if (source.IsId())
        return LoadResource(source, type);
    // A source that begins with '<' is the markup itself and names no file, so it needs no
    // admission. A refused name returns before ReportLoadFailure, because nothing has been parsed
    // that it could describe.
    if (source.Name()[0] != L'<' && !AdmitsDocument(source.Name(), manager))
        return false;
    const bool loaded = source.Name()[0] == L'<' ? document_.ParseText(source.Name())
                                                 : document_.ParseSkinFile(source.Name(), MARKUP_ENC_UTF8);
    if (!loaded)
        ReportLoadFailure();
    return loaded;
}

// Documents, includes and pages named by file follow the manager's rules for skin files; a refused
// include or page is reported where it stands.
bool CSkinBuilder::AdmitsDocument(const wchar_t* name, CWindowManagerUI* manager) const {
    if (!manager)
        return true;
    const bool named = isInclude_ || origin_;
    TSkinError place;
    place.file = named ? includedFrom_.Data() : name;
    if (named) {
        place.line = includePlace_.line;
        place.column = includePlace_.column;
    }
    return manager->RestrictedMode().AdmitsSkinName(name, L"document", place);
}

bool CSkinBuilder::LoadResource(CNameOrId source, const wchar_t* type) {
    const HINSTANCE module = CWindowManagerUI::GetResourceInstance();
    HRSRC const found = FindResourceW(module, source.ResourceName(), type);
    // Resource memory belongs to the module: there is nothing to free.
    HGLOBAL const loaded = found ? ::LoadResource(module, found) : nullptr;
    const void* const bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) {
        Report(Severity::Error, TSkinPlace(), L"no such resource in the program");
        return false;
    }
    if (!document_.ParseBytes(bytes, SizeofResource(module, found), MARKUP_ENC_UTF8)) {
        ReportLoadFailure();
        return false;
    }
    // Set only once the document has parsed. From then on BuildInclude takes a 'source' as a
    // resource number of this type instead of a file name, and child layouts are given the type as
    // well.
    resourceType_ = type;
    return true;
}

// An include keeps the log BuildInclude gave it; replacing it here would undo the silencing of
// later repetitions. Without a manager the findings stay in the builder's own log.
void CSkinBuilder::UseLog(CWindowManagerUI* manager) {
    if (!isInclude_)
        log_ = manager ? &manager->SkinErrors() : &ownLog_;
}

// A page goes on where its child layout stands: one include level deeper, and with baseDepth_ at
// the layout's element depth. The first build from an origin takes over the shared budget and
// marks it taken; a later one from the same origin starts with a fresh budget and full limits, as
// does a build without an origin. Includes do not come here, since BuildInclude hands them its own
// budget.
void CSkinBuilder::StartBudget() {
    if (origin_) {
        includeDepth_ = origin_->includeDepth + 1;
        baseDepth_ = origin_->depth;
        if (!origin_->budgetTaken && origin_->budget) {
            origin_->budgetTaken = true;
            budget_ = origin_->budget;
            return;
        }
    }
    budget_ = std::make_shared<TSkinBuildBudget>();
    budget_->controlsLeft = kMaxControls;
    budget_->includesLeft = kMaxIncludeInstances;
}

// Starts again from the list above on each call, so names do not pile up. Markup given as text has
// no name and is not entered, so it cannot be recognised as open.
void CSkinBuilder::OpenDocument(const CUIString& name) {
    openDocuments_ = origin_ ? origin_->openDocuments : documentsAbove_;
    if (!name.IsEmpty())
        openDocuments_.push_back(DocumentKey(name));
}

bool CSkinBuilder::IsOpen(const std::vector<std::wstring>& documents, const CUIString& name) {
    return !name.IsEmpty() &&
           std::find(documents.begin(), documents.end(), DocumentKey(name)) != documents.end();
}

// A page is refused where its child layout stands, before its document is read.
bool CSkinBuilder::AcceptPage() const {
    if (origin_->includeDepth >= kMaxIncludeDepth) {
        ReportDepthLimit(origin_->place, origin_->file);
        return false;
    }
    // Asks the origin's list, not openDocuments_: OpenDocument has already entered this page
    // there, so that list would refuse every page that has a name.
    if (!IsOpen(origin_->openDocuments, documentName_))
        return true;
    log_->Report(
        {Severity::Error, origin_->file, origin_->place.line, origin_->place.column,
         CUIString(L"the page ") + Quoted(documentName_.Data()) + L" is already open above this layout"});
    return false;
}

std::shared_ptr<TSkinPageOrigin> CSkinBuilder::MakePageOrigin(const CSkinMarkupNode& element,
                                                              int depth) const {
    // The origin holds copies and a shared pointer to the budget, so it stays usable after this
    // builder is gone. Its list of open documents includes the present one if that has a name, so
    // a page that names it is refused.
    auto origin = std::make_shared<TSkinPageOrigin>();
    origin->budget = budget_;
    origin->depth = depth;
    origin->includeDepth = includeDepth_;
    origin->openDocuments = openDocuments_;
    origin->file = documentName_;
    origin->place = element.Place();
    return origin;
}

// Returns null when nothing could be loaded or made. The order matters: the log must be chosen
// before anything reports, and the document's name and the place that names it must be set before
// AcceptPage and LoadDocument, which use them in their checks and messages.
CControlUI* CSkinBuilder::Build(CNameOrId source,
                                const wchar_t* type,
                                IDialogBuilderCallback* callback,
                                CWindowManagerUI* manager,
                                CControlUI* parent) {
    const CSkinArchive::ReadSession archiveSession;
    UseLog(manager);
    if (!source.IsId() && !source.Name())
        return nullptr;
    if (source.IsId())
        FormatText(documentName_, L"resource %u", static_cast<unsigned>(source.Id()));
    else
        documentName_ = source.Name()[0] == L'<' ? L"" : source.Name();
    OpenDocument(documentName_);
    if (origin_) {
        includedFrom_ = origin_->file;
        includePlace_ = origin_->place;
        cannotRead_ = L"cannot read the page ";
        if (!AcceptPage())
            return nullptr;
    }
    if (!LoadDocument(source, type, manager))
        return nullptr;
    return BuildLoaded(callback, manager, parent);
}

// Also called directly for a document that is already parsed, as BuildInclude does for
// repetitions; that is why it chooses the log again. The document must be loaded, or there is no
// root and the result is null.
CControlUI* CSkinBuilder::BuildLoaded(IDialogBuilderCallback* callback,
                                      CWindowManagerUI* manager,
                                      CControlUI* parent) {
    const CSkinArchive::ReadSession archiveSession;
    callback_ = callback;
    UseLog(manager);
    if (!isInclude_)
        StartBudget();
    const CSkinMarkupNode root = document_.RootNode();
    if (!root.Exists()) {
        Report(Severity::Error, TSkinPlace(), L"the document holds no element");
        return nullptr;
    }
    if (manager) {
        // Must run before BuildChildren: default lists, fonts and images have to be known when the
        // attributes of the controls are applied and checked.
        RegisterResources(root, manager);
        if (IsTag(root, L"Window") && manager->GetPaintWindow())
            ApplyWindowAttributes(root, manager);
    }
    // For an include baseDepth_ is one less than the depth of its element, so an include at depth
    // 4 puts its controls at depth 4. For a page it is the layout's own depth, so a layout at
    // depth 4 puts them at 5.
    CControlUI* const result = BuildChildren(root, parent, manager, baseDepth_ + 1);
    // An include may add no control without that being an error, and a spent budget is reported by
    // the builder around it.
    if (isInclude_)
        return result;
    ReportSpentBudget();
    if (!result)
        Report(Severity::Error, root.Place(), L"no control could be made from the document");
    return result;
}

void CSkinBuilder::RegisterResources(const CSkinMarkupNode& root, CWindowManagerUI* manager) const {
    for (CSkinMarkupNode node = root.FirstChild(); node.Exists(); node = node.NextSibling())
        RegisterResource(node, manager);
}

void CSkinBuilder::RegisterResource(const CSkinMarkupNode& node, CWindowManagerUI* manager) const {
    const CResourceAttributes attributes(node);
    TResourceProblem problem;
    if (IsTag(node, L"Image"))
        problem = RegisterImage(attributes, manager);
    else if (IsTag(node, L"Font"))
        problem = RegisterFont(attributes, manager);
    else if (IsTag(node, L"Default"))
        problem = RegisterDefault(attributes, manager);
    else if (IsTag(node, L"MultiLanguage"))
        problem = RegisterLanguageText(attributes);
    if (!problem.text.IsEmpty())
        Report(problem.severity, node.Place(), problem.text);
}

void CSkinBuilder::ApplyWindowAttributes(const CSkinMarkupNode& root, CWindowManagerUI* manager) const {
    CAttributeWatch watch(*log_, documentName_, root, manager);
    const CSkinValueWatchScope scope(&watch);
    for (int i = 0; i < root.AttributeCount(); ++i) {
        // Must come before the call, so that what is noticed during it is placed at this
        // attribute.
        watch.SetAttribute(i);
        manager->SetWindowAttribute(root.AttributeNameAt(i), root.AttributeValueAt(i));
    }
}

// Building ---------------------------------------------------------------------------------------

void CSkinBuilder::BuildInclude(const CSkinMarkupNode& element,
                                CControlUI* parent,
                                CWindowManagerUI* manager,
                                int depth) {
    CUIString value;
    if (!element.HasAnyAttributes() || !IncludeValue(element, L"source", value)) {
        Report(Severity::Warning, element.Place(), L"'Include' without a 'source' adds nothing");
        return;
    }
    if (includeDepth_ >= kMaxIncludeDepth) {
        ReportDepthLimit(element.Place(), documentName_);
        return;
    }
    // A document that includes itself, or one that includes it, would only repeat until a limit.
    CUIString name = value;
    // The low 16 bits are the number, so "65641" names resource 105. The text has the form Build
    // gives documentName_, which lets IsOpen compare the two.
    if (resourceType_)
        FormatText(name, L"resource %u", static_cast<unsigned>(wcstol(value.Data(), nullptr, 10)) & 0xFFFFu);
    if (IsOpen(openDocuments_, name)) {
        Report(Severity::Error, element.Place(),
               CUIString(L"the document ") + Quoted(name.Data()) + L" is already open above this include");
        return;
    }
    int count = 1;
    CUIString countText;
    // Without a 'count' the document is included once. A count of 0, a negative one or a text
    // without a number leads to no repetition at all.
    if (IncludeValue(element, L"count", countText))
        count = static_cast<int>(wcstol(countText.Data(), nullptr, 10));
    // One nested builder serves all repetitions, so a document that loads is parsed once. It
    // shares this builder's budget and log and gets the list of open documents, by which it
    // refuses to include one of them again.
    CSkinBuilder include;
    include.includeDepth_ = includeDepth_ + 1;
    include.baseDepth_ = depth - 1;
    include.isInclude_ = true;
    include.budget_ = budget_;
    include.documentsAbove_ = openDocuments_;
    include.log_ = log_;
    include.includedFrom_ = documentName_;
    include.includePlace_ = element.Place();
    // Every repetition counts, also one whose document cannot be loaded.
    for (int i = 0; i < count; ++i) {
        // Tested before each repetition, so that spent is set only when something is really left
        // out; using up the budget exactly is no finding.
        if (budget_->includesLeft <= 0 || budget_->controlsLeft <= 0) {
            budget_->spent = true;
            return;
        }
        --budget_->includesLeft;
        // Later repetitions of the same document would only repeat the first one's findings.
        if (i == 1)
            include.log_ = &include.ownLog_;
        CControlUI* built = nullptr;
        // True from the second repetition on if the first could load the document; after a failure
        // Build tries again.
        if (include.document_.IsLoaded()) {
            built = include.BuildLoaded(callback_, manager, parent);
        } else if (resourceType_) {
            const CNameOrId id(static_cast<unsigned>(wcstol(value.Data(), nullptr, 10)));
            built = include.Build(id, resourceType_, callback_, manager, parent);
        } else {
            built = include.Build(CNameOrId(value.Data()), nullptr, callback_, manager, parent);
        }
        // Without a parent nobody would own what the include built.
        if (built && !parent)
            built->DeleteSelf();
    }
}

// The built-in classes come first, so the callback sees only tags they do not cover. Only a
// control that was made is charged to the budget. BuildChildren tests the budget beforehand, so
// for it a null means an unknown tag.
CControlUI* CSkinBuilder::CreateControl(const wchar_t* tag) {
    if (budget_->controlsLeft <= 0)
        return nullptr;
    CControlUI* control = CreateByTag(tag);
    if (!control && callback_)
        control = callback_->CreateCustomControl(tag);
    if (control)
        --budget_->controlsLeft;
    return control;
}

// Tries the places for a control in order: the parent's cover, the items of a tree node, the
// parent's container. Unless the result is INSERTED, the control has been deleted and the caller
// must not touch it. LEVEL_ENDS means the parent is no container, so BuildChildren gives up the
// remaining siblings; DROPPED concerns this one control.
CSkinBuilder::TInsertion CSkinBuilder::InsertControl(const CSkinMarkupNode& element,
                                                     CControlUI* control,
                                                     CControlUI* parent,
                                                     IContainerUI*& container,
                                                     bool& containerAsked) {
    if (IsCover(element)) {
        parent->SetCoverControl(control);
        return INSERTED;
    }
    auto* const node = static_cast<CTreeNodeUI*>(parent->GetInterfaceOf(L"TreeNode"));
    if (node) {
        if (node->GetItemContainer()->Add(control))
            return INSERTED;
        control->DeleteSelf();
        return DROPPED;
    }
    // container and containerAsked belong to the caller's loop, so the parent is asked at most
    // once per level; the flag is needed because null is a possible answer.
    if (!containerAsked) {
        container = static_cast<IContainerUI*>(parent->GetInterfaceOf(L"IContainer"));
        containerAsked = true;
    }
    if (!container) {
        control->DeleteSelf();
        return LEVEL_ENDS;
    }
    if (container->Add(control))
        return INSERTED;
    control->DeleteSelf();
    return DROPPED;
}

// A node under another node is added before its attributes and children, so it may already be in a
// view while they are applied; a node directly under a view is added last, when it is complete.
// Nodes are not made by CreateControl, so the budget is tested and charged here.
CSkinBuilder::TInsertion CSkinBuilder::BuildTreeNode(const CSkinMarkupNode& element,
                                                     CControlUI* parent,
                                                     CWindowManagerUI* manager,
                                                     int depth) {
    if (!parent) {
        Report(Severity::Error, element.Place(), kTreeNodePlace);
        return DROPPED;
    }
    if (budget_->controlsLeft <= 0) {
        budget_->spent = true;
        return DROPPED;
    }
    --budget_->controlsLeft;
    auto* const parentNode = static_cast<CTreeNodeUI*>(parent->GetInterfaceOf(L"TreeNode"));
    auto* const node = new CTreeNodeUI;
    if (parentNode && !parentNode->Add(node)) {
        node->DeleteSelf();
        return DROPPED;
    }
    // Unlike other controls a node keeps the manager once its attributes are applied; one that
    // already is a row of a tree view stays the child of the view's body.
    ApplyElementAttributes(element, node, manager);
    if (CTreeViewUI* const view = node->GetTreeView())
        node->AttachToManager(view->GetBody()->GetWindowManager(), view->GetBody(), false);
    if (element.HasChildElements()) {
        // The two calls enclose the whole building of the child elements, so they must stay paired
        // around BuildChildren.
        node->BeginDocumentChildren();
        BuildChildren(element, node, manager, depth + 1);
        node->EndDocumentChildren();
    }
    if (parentNode)
        return INSERTED;
    auto* const view = static_cast<CTreeViewUI*>(parent->GetInterfaceOf(L"TreeView"));
    if (!view) {
        node->DeleteSelf();
        Report(Severity::Error, element.Place(), kTreeNodePlace);
        return LEVEL_ENDS;
    }
    if (!view->Add(node))
        node->DeleteSelf();
    return INSERTED;
}

void CSkinBuilder::Detach(CControlUI* control, CControlUI* parent) {
    // A parent that is already attached keeps its new child attached; every other control
    // leaves the build detached and is attached with the tree.
    CWindowManagerUI* const parentManager = parent ? parent->GetWindowManager() : nullptr;
    control->AttachToManager(parentManager, parentManager ? parent : nullptr, false);
}

void CSkinBuilder::ApplyElementAttributes(const CSkinMarkupNode& element,
                                          CControlUI* control,
                                          CWindowManagerUI* manager) const {
    CAttributeWatch watch(*log_, documentName_, element, manager);
    const CSkinValueWatchScope scope(&watch);
    if (manager) {
        control->AttachToManager(manager, nullptr, false);
        // The element's own attributes follow the default list, so they have the last word. The
        // watch still holds index -1 here, which is how findings in the list are told from those
        // at an attribute.
        ApplyDefaultAttributes(element, control, manager);
    }
    for (int i = 0; i < element.AttributeCount(); ++i) {
        watch.SetAttribute(i);
        control->ApplySkinAttribute(element.AttributeNameAt(i), element.AttributeValueAt(i));
        if (manager)
            CheckLanguageTexts(element, i);
        if (wcscmp(element.AttributeNameAt(i), L"name") == 0)
            CheckName(element, i);
    }
}

// Texts are expanded when drawn; a reference to no text is drawn as written.
void CSkinBuilder::CheckLanguageTexts(const CSkinMarkupNode& element, int attribute) const {
    const wchar_t* p = element.AttributeValueAt(attribute);
    while ((p = wcsstr(p, L"%{")) != nullptr) {
        p += 2;
        wchar_t* end = nullptr;
        const long id = wcstol(p, &end, 10);
        // In "%{12}" wcstol reads 12 and stops at the brace. "%{x}" and "%{12" are no references
        // and are passed over. The digit test is needed because wcstol would also take a blank or
        // a sign, as in "%{-5}".
        if (end == p || *end != L'}' || !iswdigit(*p) ||
            CWindowManagerUI::GetLanguageText(static_cast<int>(id)))
            continue;
        CUIString text;
        FormatText(text, L"language text %ld not found: no 'MultiLanguage' has that 'id'", id);
        Report(Severity::Error, element.AttributeValuePlaceAt(attribute), text);
    }
}

// Only the first control of a name is found by it.
void CSkinBuilder::CheckName(const CSkinMarkupNode& element, int attribute) const {
    const std::wstring name = element.AttributeValueAt(attribute);
    if (name.empty())
        return;
    // The names live in the shared budget, so a name used in an include also collides with one in
    // the document around it. The map keeps the place of the first use for the message.
    const auto known = budget_->names.find(name);
    if (known == budget_->names.end()) {
        budget_->names.emplace(name, TSkinError{Severity::Warning, documentName_, element.Place().line,
                                                element.Place().column, CUIString()});
        return;
    }
    const TSkinError& first = known->second;
    Report(Severity::Warning, element.AttributeValuePlaceAt(attribute),
           CUIString(L"another control of this window is named ") + Quoted(name.c_str()) + L" (" +
               first.file + L":" + Decimal(first.line) + L":" + Decimal(first.column) +
               L"); only the first is found by name");
}

// A tag's default list is checked with its first control only: every later one would repeat it.
void CSkinBuilder::ApplyDefaultAttributes(const CSkinMarkupNode& element,
                                          CControlUI* control,
                                          CWindowManagerUI* manager) const {
    const wchar_t* const defaults = manager->GetDefaultAttributeList(element.TagName());
    if (!defaults)
        return;
    std::vector<std::wstring>& checked = budget_->defaultsChecked;
    // The tag is kept as written, so "Button" and "button" are each checked once.
    const std::wstring tag = element.TagName();
    if (std::find(checked.begin(), checked.end(), tag) == checked.end()) {
        checked.push_back(tag);
        control->ApplyAttributeList(defaults);
        return;
    }
    const CSkinValueWatchScope quiet(nullptr);
    control->ApplyAttributeList(defaults);
}

CSkinBuilder::TInsertion CSkinBuilder::ReportInsertion(TInsertion insertion,
                                                       const CSkinMarkupNode& element,
                                                       CControlUI* parent) const {
    // The control may be deleted by now, so the texts are made from the element and the parent.
    // The result is handed back unchanged, which lets the caller wrap InsertControl in this call.
    if (insertion == LEVEL_ENDS)
        Report(Severity::Error, element.Place(),
               Quoted(parent->GetControlClass()) + L" cannot hold controls: " + Quoted(element.TagName()) +
                   L" and the elements after it are left out");
    else if (insertion == DROPPED)
        Report(Severity::Warning, element.Place(),
               Quoted(parent->GetControlClass()) + L" did not take " + Quoted(element.TagName()));
    return insertion;
}

// Builds the elements below node into parent and returns the first control made by this loop;
// those of includes and tree nodes do not count. It returns null when there is none or the parent
// ended the level. With no parent, the result is the top of the tree and belongs to the caller.
// Controls other than tree nodes are made, given their children, inserted and only then given
// their attributes, so attributes meet a control that has its content and its place.
CControlUI* CSkinBuilder::BuildChildren(const CSkinMarkupNode& node,
                                        CControlUI* parent,
                                        CWindowManagerUI* manager,
                                        int depth) {
    if (depth > kMaxElementDepth) {
        // The flag lives in the shared budget, so the limit is reported once, however many
        // branches pass it.
        if (!budget_->depthReported) {
            CUIString text;
            FormatText(text, L"elements nested deeper than %d levels are left out", kMaxElementDepth);
            Report(Severity::Error, node.FirstChild().Place(), text);
            budget_->depthReported = true;
        }
        return nullptr;
    }
    CControlUI* result = nullptr;
    IContainerUI* container = nullptr;
    bool containerAsked = false;
    for (CSkinMarkupNode element = node.FirstChild(); element.Exists(); element = element.NextSibling()) {
        if (budget_->controlsLeft <= 0) {
            budget_->spent = true;
            break;
        }
        if (IsResourceElement(element))
            continue;
        if (IsTag(element, L"Include")) {
            BuildInclude(element, parent, manager, depth);
            continue;
        }
        if (IsTag(element, L"TreeNode")) {
            if (BuildTreeNode(element, parent, manager, depth) == LEVEL_ENDS)
                return nullptr;
            continue;
        }
        CControlUI* const control = CreateControl(element.TagName());
        if (!control) {
            Report(Severity::Error, element.Place(), CUIString(L"unknown tag ") + Quoted(element.TagName()));
            continue;
        }
        // A child layout builds its own document later, as this document was built.
        auto* const childLayout = static_cast<CChildLayoutUI*>(control->GetInterfaceOf(L"ChildLayout"));
        if (childLayout)
            childLayout->SetBuildContext(callback_, resourceType_, MakePageOrigin(element, depth));
        // The children come before the insertion, so a control that is then refused has already
        // cost the budget for the controls made below it.
        if (element.HasChildElements())
            BuildChildren(element, control, manager, depth + 1);
        if (parent) {
            const TInsertion insertion = ReportInsertion(
                InsertControl(element, control, parent, container, containerAsked), element, parent);
            if (insertion == LEVEL_ENDS)
                return nullptr;
            if (insertion == DROPPED)
                continue;
        }
        ApplyElementAttributes(element, control, manager);
        // The attributes were applied first, so mistakes in an element that is left out are still
        // reported.
        if (!parent && result) {
            // Nobody would own a second top-level control.
            control->DeleteSelf();
            Report(Severity::Warning, element.Place(),
                   CUIString(L"only the first control under the root is used: ") + Quoted(element.TagName()) +
                       L" is left out");
            continue;
        }
        // ApplyElementAttributes attached the control to the manager with no parent; that holds
        // only while the attributes are applied and is undone here or replaced by the real parent.
        if (manager)
            Detach(control, parent);
        if (!result)
            result = control;
    }
    return result;
}

}  // namespace SkinKit
