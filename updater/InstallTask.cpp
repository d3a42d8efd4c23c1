#include "updater/InstallTask.h"

#include <windows.h>

#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <utility>

#include "toolkit/ground/SystemLibrary.h"
#include "toolkit/ground/TextConvert.h"
#include "updater/DownloadTask.h"
#include "updater/InstallerFileLock.h"
#include "updater/LaunchVerb.h"
#include "updater/RegistryString.h"
#include "updater/ScopedHandle.h"
#include "updater/UpdateFolder.h"

namespace {

const char kFinishValue[] = "InstFinish";

// The signature functions, loaded with the first check rather than with the program: a run that
// finds nothing to install never needs them.
struct TSignatureFunctions {
    decltype(&WinVerifyTrust) verifyTrust = nullptr;
    decltype(&WTHelperProvDataFromStateData) providerData = nullptr;
    decltype(&WTHelperGetProvSignerFromChain) signerOf = nullptr;
    decltype(&WTHelperGetProvCertFromChain) certificateOf = nullptr;
    decltype(&CertGetNameStringW) nameOf = nullptr;

    bool Complete() const { return verifyTrust && providerData && signerOf && certificateOf && nameOf; }
};

const TSignatureFunctions& SignatureFunctions() {
    using SkinKit::LoadSystemLibrary;
    using SkinKit::LookupFunction;
    static const TSignatureFunctions functions = [] {
        TSignatureFunctions found;
        const HMODULE wintrust = LoadSystemLibrary(L"wintrust.dll");
        found.verifyTrust = LookupFunction<decltype(found.verifyTrust)>(wintrust, "WinVerifyTrust");
        found.providerData =
            LookupFunction<decltype(found.providerData)>(wintrust, "WTHelperProvDataFromStateData");
        found.signerOf = LookupFunction<decltype(found.signerOf)>(wintrust, "WTHelperGetProvSignerFromChain");
        found.certificateOf =
            LookupFunction<decltype(found.certificateOf)>(wintrust, "WTHelperGetProvCertFromChain");
        found.nameOf =
            LookupFunction<decltype(found.nameOf)>(LoadSystemLibrary(L"crypt32.dll"), "CertGetNameStringW");
        return found;
    }();
    return functions;
}

// The simple display name of the first signer's certificate, empty when there is none.
std::wstring SignerName(const TSignatureFunctions& call, HANDLE verificationState) {
    CRYPT_PROVIDER_DATA* provider = call.providerData(verificationState);
    CRYPT_PROVIDER_SGNR* signer = provider ? call.signerOf(provider, 0, FALSE, 0) : nullptr;
    CRYPT_PROVIDER_CERT* certificate = signer ? call.certificateOf(signer, 0) : nullptr;
    if (!certificate || !certificate->pCert)
        return std::wstring();
    const DWORD length =
        call.nameOf(certificate->pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, nullptr, 0);
    if (length <= 1)
        return std::wstring();
    std::wstring name(length, L'\0');
    call.nameOf(certificate->pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, &name[0], length);
    name.resize(length - 1);
    return name;
}

}  // namespace

const std::wstring& ExpectedPublisher() {
    static const std::wstring name = [] {
        const char utf8[] = UPDATER_EXPECTED_PUBLISHER;
        wchar_t wide[256] = {};
        MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 256);
        return std::wstring(wide);
    }();
    return name;
}

CInstallTask::CInstallTask(TInstallSettings settings) : state(TASK_IDLE), settings_(std::move(settings)) {
    thread = std::make_shared<std::thread>(&CInstallTask::Run, this);
}

CInstallTask* StartInstallTask(CDownloadTask* download, TInstallSettings settings) {
    settings.installerPath = download->TargetPath();
    settings.folder = download->Folder();
    settings.resumed = download->Resumed();
    settings.downloadAgain = [download] { return download->DownloadAgain(); };
    return new CInstallTask(std::move(settings));
}

void CInstallTask::Run() {
    // From the check until the installation has ended nobody may replace or change the file, nor
    // its folder: a self-extracting installer opens its own file again by path while it runs, and
    // a running program's file may be renamed, so a lock released at the launch would let another
    // file be read in its place.
    CInstallerFileLock folderLock(
        settings_.folder ? SkinKit::ToWide(settings_.folder->Path()) : std::wstring(),
        CInstallerFileLock::Kind::Folder);
    std::unique_ptr<CInstallerFileLock> lock;
    const bool checked = (!settings_.folder || folderLock.IsHeld()) && LockCheckedInstaller(lock);
    const bool installed = checked && Install(*lock, folderLock);
    lock.reset();
    folderLock.Release();
    if (settings_.folder)
        settings_.folder->Remove();
    state.store(installed ? TASK_DONE : TASK_FAILED, std::memory_order_release);
}

bool CInstallTask::LockCheckedInstaller(std::unique_ptr<CInstallerFileLock>& lock) const {
    if (CheckUnderLock(lock))
        return true;
    if (!settings_.resumed || !settings_.downloadAgain)
        return false;
    lock.reset();
    return settings_.downloadAgain() && CheckUnderLock(lock);
}

bool CInstallTask::CheckUnderLock(std::unique_ptr<CInstallerFileLock>& lock) const {
    lock.reset(new CInstallerFileLock(SkinKit::ToWide(settings_.installerPath)));
    // Whatever else lies beside the installer would be loaded with it.
    if (settings_.folder && !settings_.folder->HoldsOnlyInstaller())
        return false;
    return lock->IsHeld() && VerifyInstallerSignature(settings_.installerPath, lock->Handle());
}

bool CInstallTask::Install(CInstallerFileLock& lock, CInstallerFileLock& folderLock) {
    CScopedHandle installer;
    if (!RunInstaller(settings_.installerPath, &installer))
        return false;
    state.store(TASK_RUNNING, std::memory_order_relaxed);
    return WaitForInstallFinish(&lock, &folderLock, installer.Get());
}

bool CInstallTask::VerifyInstallerSignature(const std::string& path, HANDLE file) const {
    // Without the system's signature check nothing can be trusted.
    const TSignatureFunctions& call = SignatureFunctions();
    if (!call.Complete())
        return false;
    const std::wstring widePath = SkinKit::ToWide(path);
    WINTRUST_FILE_INFO fileInfo = {};
    fileInfo.cbStruct = sizeof(fileInfo);
    fileInfo.pcwszFilePath = widePath.c_str();
    fileInfo.hFile = file;
    WINTRUST_DATA data = {};
    data.cbStruct = sizeof(data);
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_NONE;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &fileInfo;
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const HWND noInterface = static_cast<HWND>(INVALID_HANDLE_VALUE);
    const LONG status = call.verifyTrust(noInterface, &action, &data);
    const bool trusted =
        status == ERROR_SUCCESS && SignerName(call, data.hWVTStateData) == settings_.expectedPublisher;
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    call.verifyTrust(noInterface, &action, &data);
    return trusted;
}

bool CInstallTask::RunInstaller(const std::string& path, CScopedHandle* installer) const {
    WriteRegistryString(settings_.keyPath, kFinishValue, "0");
    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    const char* verb = "runas";
    if (GetVersionExW(&version))
        verb = LaunchVerb(version.dwPlatformId, version.dwMajorVersion, version.dwMinorVersion);
    // A longer path would be cut and could name another file.
    char file[MAX_PATH] = {};
    if (path.size() >= MAX_PATH)
        return false;
    path.copy(file, path.size());

    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof(info);
    // The process handle only tells when the installer file may be let go; the registry value
    // alone says whether the installation completed. A failed launch must not put up the shell's
    // error box: it would hold the worker until somebody closes it, and the window reports the
    // failure anyway.
    info.fMask = SEE_MASK_FLAG_NO_UI | (installer ? SEE_MASK_NOCLOSEPROCESS : 0);
    info.lpVerb = verb;
    info.lpFile = file;
    info.lpParameters = "/S";
    info.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExA(&info)) {
        if (installer)
            installer->Reset(info.hProcess);
        return true;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_ACCESS_DENIED || error == ERROR_CANCELLED)
        return false;
    // Wine leaves an unrelated last error behind; the shell's own code says the same there.
    const INT_PTR shellError = reinterpret_cast<INT_PTR>(info.hInstApp);
    return shellError != SE_ERR_FNF && shellError != SE_ERR_ACCESSDENIED;
}

bool CInstallTask::WaitForInstallFinish() const {
    return WaitForInstallFinish(nullptr, nullptr, nullptr);
}

bool CInstallTask::WaitForInstallFinish(CInstallerFileLock* lock,
                                        CInstallerFileLock* folderLock,
                                        HANDLE installer) const {
    for (int attempt = 0; attempt < settings_.waitAttempts; ++attempt) {
        if (installer && WaitForSingleObject(installer, 0) == WAIT_OBJECT_0) {
            if (lock)
                lock->Release();
            if (folderLock)
                folderLock->Release();
        }
        std::string text;
        ReadRegistryString(HKEY_CURRENT_USER, settings_.keyPath, kFinishValue, text);
        if (text == "1")
            return true;
        Sleep(settings_.waitIntervalMs);
    }
    return false;
}
