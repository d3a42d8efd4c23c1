/*
 * Checks a skin by building it and turning what the toolkit reports into text lines. Run sorts the
 * path into folder, archive or single document and sets the skin folder and archive through static
 * calls on the window manager, which have to come before any document is parsed or built.
 * CheckDocuments then takes the chosen documents one by one, and CheckDocument builds each with a
 * window and manager of its own. Tell writes each finding with shownFolder_ in front, so Run fills
 * that member before it hands over.
 */
#include "tools/skincheck/SkinCheck.h"

#include <windows.h>

#include <algorithm>
#include <set>

#include "toolkit/SkinKit.h"

using SkinKit::CSkinBuilder;
using SkinKit::CSkinMarkup;
using SkinKit::CSkinMarkupNode;
using SkinKit::CWindowManagerUI;
using SkinKit::TSkinError;

namespace {

constexpr wchar_t kMainDocument[] = L"mainframe.xml";

// Folds only A to Z and turns slashes into backslashes, so that two spellings of one file compare
// equal: "Pages/Main.XML" becomes "pages\main.xml". Other letters keep their case.
std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) {
        if (c == L'/')
            c = L'\\';
        else if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return text;
}

// Only text is folded, so suffix must be given in lower case. The length test comes first because
// the subtraction would wrap around for a text shorter than the suffix.
bool EndsWith(const std::wstring& text, const wchar_t* suffix) {
    const size_t length = wcslen(suffix);
    return text.size() >= length && Lower(text.substr(text.size() - length)) == suffix;
}

// Wine takes "/x/y" as a path on the current drive; the host's root is drive Z.
std::wstring WindowsPath(std::wstring path) {
    if (!path.empty() && path[0] == L'/')
        path = L"Z:" + path;
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return path;
}

// Follows the separator the folder already uses: "C:\skin" gets a backslash, "/home/skin" and a
// bare "skin" get a slash. An empty folder stays empty, since a lone separator would mean the
// root.
std::wstring WithSeparator(const std::wstring& folder) {
    if (folder.empty() || folder.back() == L'\\' || folder.back() == L'/')
        return folder;
    return folder + (folder.find(L'\\') != std::wstring::npos ? L"\\" : L"/");
}

// The folder must end with its separator, because the pattern is appended directly. The names come
// back without the folder, and subfolders are not searched.
std::vector<std::wstring> XmlFilesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((folder + L"*.xml").c_str(), &found);
    // A folder without a match ends here too, so the caller sees an empty list in both cases.
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // The search returns names in an order that depends on the file system; sorting keeps the
    // report the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// The documents an element names: an include's source, a child layout's page.
void CollectNamed(CSkinMarkupNode node, std::set<std::wstring>& named) {
    // The stack holds the elements whose children are being walked, which replaces recursion. With
    // A holding B and C, and D after A: A is pushed, B and C are visited, then the missing sibling
    // pops A and the walk goes on at D.
    std::vector<CSkinMarkupNode> open;
    while (node.Exists() || !open.empty()) {
        if (!node.Exists()) {
            node = open.back().NextSibling();
            open.pop_back();
            continue;
        }
        // Tag names match in any case, while the attribute name below must be exactly "source".
        const bool names =
            _wcsicmp(node.TagName(), L"Include") == 0 || _wcsicmp(node.TagName(), L"ChildLayout") == 0;
        for (int i = 0; names && i < node.AttributeCount(); ++i) {
            if (wcscmp(node.AttributeNameAt(i), L"source") == 0)
                named.insert(Lower(node.AttributeValueAt(i)));
        }
        if (node.HasChildElements()) {
            open.push_back(node);
            node = node.FirstChild();
        } else {
            node = node.NextSibling();
        }
    }
}

// The folder's main document when it has one; else each document that no other one names, or all
// of them when they only name one another.
std::vector<std::wstring> EntryDocuments(const std::vector<std::wstring>& files) {
    // The file is returned in the folder's own spelling, not as the constant.
    for (const std::wstring& file : files) {
        if (Lower(file) == kMainDocument)
            return {file};
    }
    std::set<std::wstring> named;
    for (const std::wstring& file : files) {
        CSkinMarkup markup;
        // A file that fails to parse contributes no names, but it can still become an entry
        // itself, and its error is then told when it is checked.
        if (markup.ParseSkinFile(file.c_str()))
            CollectNamed(markup.RootNode(), named);
    }
    std::vector<std::wstring> entries;
    for (const std::wstring& file : files) {
        // Both sides go through Lower, so a source written "Pages.XML" still rules out the file
        // pages.xml.
        if (!named.count(Lower(file)))
            entries.push_back(file);
    }
    // If a.xml and b.xml are the whole folder and include each other, both are named and no entry
    // is left; both are checked then.
    return entries.empty() ? files : entries;
}

// A window that is never shown, for the manager to scale, register and attach with.
class CHiddenWindow {
public:
    // STATIC is a system window class, so nothing has to be registered first. Without WS_VISIBLE
    // the window stays off the screen.
    CHiddenWindow()
        : hwnd_(CreateWindowExW(0,
                                L"STATIC",
                                L"skincheck",
                                WS_POPUP,
                                0,
                                0,
                                400,
                                300,
                                nullptr,
                                nullptr,
                                nullptr,
                                nullptr)) {}
    ~CHiddenWindow() {
        if (hwnd_)
            DestroyWindow(hwnd_);
    }
    // A copy would destroy the same window a second time.
    CHiddenWindow(const CHiddenWindow&) = delete;
    CHiddenWindow& operator=(const CHiddenWindow&) = delete;
    HWND Handle() const { return hwnd_; }

private:
    const HWND hwnd_;
};

}  // namespace

// Works with two spellings side by side: windowsPath goes to the system and the toolkit, path goes
// into the lines the user reads. Lines of an earlier run are dropped first.
CSkinCheck::TOutcome CSkinCheck::Run(const std::wstring& path) {
    lines_.clear();
    const std::wstring windowsPath = WindowsPath(path);
    const DWORD attributes = GetFileAttributesW(windowsPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        lines_.push_back(path + L":0:0: error: no such file or folder");
        return UNREADABLE;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        const std::wstring folder = WithSeparator(windowsPath);
        shownFolder_ = WithSeparator(path);
        CWindowManagerUI::SetSkinFolder(folder.c_str());
        // The archive setting is shared by the whole process, so it is emptied before loose files
        // are read.
        CWindowManagerUI::SetSkinArchive(L"", false);
        const std::vector<std::wstring> files = XmlFilesIn(folder);
        if (files.empty()) {
            lines_.push_back(shownFolder_ + L":0:0: error: the folder holds no skin document (.xml)");
            return UNREADABLE;
        }
        return CheckDocuments(EntryDocuments(files));
    }
    // WindowsPath has left only backslashes, so one character is enough to search for.
    // "C:\skins\a.xml" splits into "C:\skins\" and "a.xml"; a bare "a.xml" has an empty folder.
    const size_t cut = windowsPath.find_last_of(L'\\');
    const std::wstring folder = cut == std::wstring::npos ? L"" : windowsPath.substr(0, cut + 1);
    const std::wstring file = windowsPath.substr(cut == std::wstring::npos ? 0 : cut + 1);
    CWindowManagerUI::SetSkinFolder(folder.c_str());
    if (EndsWith(file, L".zip")) {
        // The archive is shown as if it were a folder, giving "skins/a.zip/mainframe.xml" in front
        // of the position.
        shownFolder_ = path + L"/";
        CWindowManagerUI::SetSkinArchive(file.c_str(), true);
        return CheckDocuments({kMainDocument});
    }
    // The user's spelling may hold either separator, so it needs a cut of its own.
    const size_t shownCut = path.find_last_of(L"\\/");
    shownFolder_ = shownCut == std::wstring::npos ? L"" : path.substr(0, shownCut + 1);
    CWindowManagerUI::SetSkinArchive(L"", false);
    return CheckDocuments({file});
}

// Every document is checked, even after an unreadable one. The maximum works because the outcomes
// are numbered by gravity: ERRORS (1) and UNREADABLE (2) together give UNREADABLE.
CSkinCheck::TOutcome CSkinCheck::CheckDocuments(const std::vector<std::wstring>& documents) {
    TOutcome outcome = CLEAN;
    for (const std::wstring& document : documents)
        outcome = std::max(outcome, CheckDocument(document));
    CWindowManagerUI::SetSkinArchive(L"", false);
    return outcome;
}

// A document that cannot be read at all makes the skin unreadable; everything else is a finding.
CSkinCheck::TOutcome CSkinCheck::CheckDocument(const std::wstring& name) {
    // This parse only decides whether the document can be read; the builder is given the name
    // again below. A failed parse that has no error path does not stop here but goes on to the
    // build.
    CSkinMarkup probe;
    if (!probe.ParseSkinFile(name.c_str()) && !probe.ErrorPath().IsEmpty()) {
        Tell({TSkinError::Severity::Error, name.c_str(), 0, 0, probe.ErrorSummary()}, name);
        return UNREADABLE;
    }
    // Locals are destroyed in reverse order, so the window must be declared before the manager
    // attached to it in order to outlive it.
    const CHiddenWindow window;
    CWindowManagerUI manager;
    manager.AttachWindow(window.Handle());
    CSkinBuilder builder;
    if (SkinKit::CControlUI* const root = builder.Build(name.c_str(), nullptr, nullptr, &manager))
        manager.AttachRoot(root);
    // The findings are read whether or not a root was built, so a failed build still tells its
    // reasons.
    for (const TSkinError& error : manager.SkinErrors().Errors())
        Tell(error, name);
    return manager.SkinErrors().HasErrors() ? ERRORS : CLEAN;
}

void CSkinCheck::Tell(const TSkinError& error, const std::wstring& document) {
    const std::wstring file = error.file.IsEmpty() ? document : error.file.Data();
    const wchar_t* const severity = error.severity == TSkinError::Severity::Error ? L"error" : L"warning";
    lines_.push_back(shownFolder_ + file + L":" + std::to_wstring(error.line) + L":" +
                     std::to_wstring(error.column) + L": " + severity + L": " + error.text.Data());
}
