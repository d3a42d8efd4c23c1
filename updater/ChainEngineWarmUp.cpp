#include "updater/ChainEngineWarmUp.h"

#include <windows.h>

#include <wincrypt.h>

#include <memory>
#include <system_error>
#include <thread>

#include "toolkit/ground/SystemLibrary.h"

namespace {

// Looked up, not imported: crypt32 stays out of the program's own start.
struct TChainFunctions {
    decltype(&CertOpenSystemStoreW) openStore = nullptr;
    decltype(&CertCloseStore) closeStore = nullptr;
    decltype(&CertEnumCertificatesInStore) nextCertificate = nullptr;
    decltype(&CertFreeCertificateContext) freeCertificate = nullptr;
    decltype(&CertGetCertificateChain) buildChain = nullptr;
    decltype(&CertFreeCertificateChain) freeChain = nullptr;

    bool Complete() const {
        return openStore && closeStore && nextCertificate && freeCertificate && buildChain && freeChain;
    }
};

TChainFunctions ChainFunctions() {
    using SkinKit::LookupFunction;
    const HMODULE crypt32 = SkinKit::LoadSystemLibrary(L"crypt32.dll");
    TChainFunctions found;
    found.openStore = LookupFunction<decltype(found.openStore)>(crypt32, "CertOpenSystemStoreW");
    found.closeStore = LookupFunction<decltype(found.closeStore)>(crypt32, "CertCloseStore");
    found.nextCertificate =
        LookupFunction<decltype(found.nextCertificate)>(crypt32, "CertEnumCertificatesInStore");
    found.freeCertificate =
        LookupFunction<decltype(found.freeCertificate)>(crypt32, "CertFreeCertificateContext");
    found.buildChain = LookupFunction<decltype(found.buildChain)>(crypt32, "CertGetCertificateChain");
    found.freeChain = LookupFunction<decltype(found.freeChain)>(crypt32, "CertFreeCertificateChain");
    return found;
}

bool HasSpareProcessor() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system))
        return false;
    // More than one bit set.
    return (process & (process - 1)) != 0;
}

// One chain through the default engine, for any certificate of the root store: the engine opens
// all the stores a server's chain needs.
void BuildOneChain() {
    const TChainFunctions call = ChainFunctions();
    if (!call.Complete())
        return;
    const auto closeStore = [&call](void* store) { call.closeStore(store, 0); };
    const std::unique_ptr<void, decltype(closeStore)> store(call.openStore(0, L"ROOT"), closeStore);
    if (!store)
        return;
    const auto freeCertificate = [&call](const CERT_CONTEXT* certificate) {
        call.freeCertificate(certificate);
    };
    const std::unique_ptr<const CERT_CONTEXT, decltype(freeCertificate)> certificate(
        call.nextCertificate(store.get(), nullptr), freeCertificate);
    if (!certificate)
        return;
    CERT_CHAIN_PARA parameters = {};
    parameters.cbSize = sizeof(parameters);
    PCCERT_CHAIN_CONTEXT chain = nullptr;
    if (call.buildChain(nullptr, certificate.get(), nullptr, nullptr, &parameters, 0, nullptr, &chain))
        call.freeChain(chain);
}

}  // namespace

void CChainEngineWarmUp::Start() {
    if (!HasSpareProcessor())
        return;
    // Nothing waits for it: a download that comes first builds its chain itself, and without the
    // thread the update goes on as well.
    try {
        std::thread(&BuildOneChain).detach();
    } catch (const std::system_error&) {
    }
}
