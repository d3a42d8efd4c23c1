// A program whose only toolkit window lives and paints on a worker thread, then returns from main.
// The exit test starts it and expects it to end.
#include <windows.h>

#include <thread>

#include "SkinHostWindow.h"

int main() {
    std::thread worker([] {
        SkinKitTest::CSkinHostWindow window(200, 120);
        window.Build(L"<Window><VerticalLayout><Control/></VerticalLayout></Window>");
        window.PaintAt(200, 120);
        window.Pump();
    });
    worker.join();
    return 0;
}
