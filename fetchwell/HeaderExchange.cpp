#include "fetchwell/HeaderExchange.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Fetchwell {
namespace {

// Shared by the caller and the thread; whichever finishes last frees it.
struct TExchangeState {
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    bool answered = false;
    DWORD error = 0;
};

}  // namespace

CHeaderExchange::Result CHeaderExchange::Run(HINTERNET request,
                                             std::shared_ptr<void> keepAlive,
                                             DWORD limitMs,
                                             DWORD& error) {
    const auto state = std::make_shared<TExchangeState>();
    std::thread([request, state, keepAlive = std::move(keepAlive)] {
        const bool answered =
            WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) &&
            WinHttpReceiveResponse(request, nullptr);
        const DWORD lastError = answered ? 0 : GetLastError();
        const std::lock_guard<std::mutex> hold(state->lock);
        state->done = true;
        state->answered = answered;
        state->error = lastError;
        state->ended.notify_all();
    }).detach();

    std::unique_lock<std::mutex> hold(state->lock);
    if (!state->ended.wait_for(hold, std::chrono::milliseconds(limitMs), [&] { return state->done; }))
        return Result::TimedOut;
    error = state->error;
    return state->answered ? Result::Answered : Result::Failed;
}

}  // namespace Fetchwell
