#pragma once

#include <string>
#include <vector>

namespace SkinKit {
struct TSkinError;
}

// Checks a skin the way a window builds it, so that what it finds is what the toolkit finds: each
// document that nothing else of the skin names (or an archive's mainframe.xml) is built into a
// hidden window of its own, its pages with it, and every finding of the builder and the controls
// is told as one line an editor reads, "file:line:column: error|warning: text".
class CSkinCheck {
public:
    enum TOutcome { CLEAN = 0, ERRORS = 1, UNREADABLE = 2 };

    // path is a folder, a .zip archive or one .xml document, as the user wrote it; Windows and
    // Unix spellings are both taken. CLEAN when no finding is an error (warnings may be told).
    TOutcome Run(const std::wstring& path);
    const std::vector<std::wstring>& Lines() const { return lines_; }

private:
    TOutcome CheckDocuments(const std::vector<std::wstring>& documents);
    TOutcome CheckDocument(const std::wstring& name);
    void Tell(const SkinKit::TSkinError& error, const std::wstring& document);

    // How the user wrote the skin's folder (or archive), with a separator, to prefix file names.
    std::wstring shownFolder_;
    std::vector<std::wstring> lines_;
};
