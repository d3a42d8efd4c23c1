#include "toolkit/draw/ImageSourceContext.h"

namespace SkinKit {

namespace {

// Kept trivially destructible: mingw's runtime crashes the process at exit once a thread that
// made a thread_local with a destructor has ended.
struct TThreadContext {
    HDC dc;
    int holders;
};

TThreadContext& ThreadContext() {
    thread_local TThreadContext context = {nullptr, 0};
    return context;
}

}  // namespace

CImageSourceContext::CImageSourceContext() {
    ++ThreadContext().holders;
}

CImageSourceContext::~CImageSourceContext() {
    TThreadContext& context = ThreadContext();
    if (--context.holders > 0)
        return;
    context.holders = 0;
    if (context.dc)
        DeleteDC(context.dc);
    context.dc = nullptr;
}

HDC CImageSourceContext::Current() {
    TThreadContext& context = ThreadContext();
    if (context.holders == 0)
        return nullptr;
    if (!context.dc)
        context.dc = CreateCompatibleDC(nullptr);
    return context.dc;
}

}  // namespace SkinKit
