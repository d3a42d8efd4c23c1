#include <memory>

#include "toolkit/window/SkinArchive.h"
#include "toolkit/window/WindowManagerUI.h"

namespace SkinKit {

namespace {

struct SkinLocation {
    HINSTANCE moduleInstance = nullptr;
    CUIString skinFolder;
    CUIString skinArchive;
    bool archiveKept = false;
    std::unique_ptr<CSkinArchive> keptArchive;
};

SkinLocation& Location() {
    static SkinLocation location;
    return location;
}

}  // namespace

void CWindowManagerUI::SetModuleInstance(HINSTANCE instance) {
    Location().moduleInstance = instance;
}

HINSTANCE CWindowManagerUI::GetResourceInstance() {
    return Location().moduleInstance;
}

CUIString CWindowManagerUI::GetModuleFolder() {
    if (!Location().moduleInstance)
        return CUIString();
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(Location().moduleInstance, path, MAX_PATH);
    const CUIString file(path);
    const int slash = file.FindLastChar(L'\\');
    return slash < 0 ? file : file.LeftPart(slash + 1);
}

void CWindowManagerUI::SetSkinFolder(const wchar_t* path) {
    CUIString& folder = Location().skinFolder;
    folder = path;
    if (folder.IsEmpty())
        return;
    const wchar_t last = folder.CharAt(folder.Length() - 1);
    if (last != L'\\' && last != L'/')
        folder += L'\\';
}

CUIString CWindowManagerUI::GetSkinFolder() {
    return Location().skinFolder;
}

void CWindowManagerUI::SetSkinArchive(const wchar_t* name, bool keepOpen) {
    SkinLocation& location = Location();
    if (location.skinArchive == (name ? name : L"") && keepOpen == location.archiveKept)
        return;
    location.keptArchive.reset();
    location.skinArchive = name;
    location.archiveKept = keepOpen;
    if (!keepOpen)
        return;
    auto archive = std::make_unique<CSkinArchive>((location.skinFolder + location.skinArchive).Data());
    if (archive->IsOpen())
        location.keptArchive = std::move(archive);
}

CUIString CWindowManagerUI::GetSkinArchive() {
    return Location().skinArchive;
}

bool CWindowManagerUI::IsSkinArchiveKept() {
    return Location().archiveKept;
}

CSkinArchive* CWindowManagerUI::GetKeptSkinArchive() {
    return Location().keptArchive.get();
}

}  // namespace SkinKit
