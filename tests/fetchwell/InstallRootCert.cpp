// Adds a DER certificate to the local machine's trusted root store: run once before the tests so
// that the servers' test certificates are trusted inside this Wine prefix only.
#include <windows.h>

#include <stdio.h>
#include <wincrypt.h>

#include <vector>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        fwprintf(stderr, L"usage: InstallRootCert file.der\n");
        return 2;
    }
    FILE* file = _wfopen(argv[1], L"rb");
    if (!file) {
        fwprintf(stderr, L"cannot open %ls\n", argv[1]);
        return 1;
    }
    std::vector<BYTE> der(64 * 1024);
    const size_t size = fread(der.data(), 1, der.size(), file);
    fclose(file);

    HCERTSTORE store =
        CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"Root");
    if (!store) {
        fwprintf(stderr, L"cannot open the root store: %lu\n", GetLastError());
        return 1;
    }
    const BOOL added =
        CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, der.data(), static_cast<DWORD>(size),
                                         CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
    const DWORD error = GetLastError();
    CertCloseStore(store, 0);
    if (!added) {
        fwprintf(stderr, L"cannot add the certificate: %lu\n", error);
        return 1;
    }
    return 0;
}
