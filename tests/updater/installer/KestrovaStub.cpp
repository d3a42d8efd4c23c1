#include <windows.h>

// Stands in for the browser that the test installer puts in place. When started it leaves a mark
// in the temporary folder, so tests can see that the updater launched it.
int main() {
    wchar_t mark[MAX_PATH + 32];
    const DWORD length = GetTempPathW(MAX_PATH, mark);
    if (length == 0 || length >= MAX_PATH)
        return 1;
    lstrcatW(mark, L"kestrova-started.txt");
    const HANDLE file =
        CreateFileW(mark, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    CloseHandle(file);
    return 0;
}
