// Adds a DER certificate to the local machine's trusted root store: run once before the tests so
// that the servers' test certificates are trusted inside this Wine prefix only.
#include <windows.h>

#include <stdio.h>
#include <wincrypt.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

struct TStoreCloser {
    void operator()(void* store) const { CertCloseStore(store, 0); }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        fwprintf(stderr, L"usage: InstallRootCert file.der\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<BYTE> der((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (der.empty()) {
        fwprintf(stderr, L"cannot read %ls\n", argv[1]);
        return 1;
    }
    const std::unique_ptr<void, TStoreCloser> store(
        CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"Root"));
    if (!store) {
        fwprintf(stderr, L"cannot open the root store: %lu\n", GetLastError());
        return 1;
    }
    if (!CertAddEncodedCertificateToStore(store.get(), X509_ASN_ENCODING, der.data(),
                                          static_cast<DWORD>(der.size()), CERT_STORE_ADD_REPLACE_EXISTING,
                                          nullptr)) {
        fwprintf(stderr, L"cannot add the certificate: %lu\n", GetLastError());
        return 1;
    }
    return 0;
}
