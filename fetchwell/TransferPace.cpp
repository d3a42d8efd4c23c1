/*
 * Adds up arriving bytes and, at the first arrival after the window has run out, compares the sum
 * with the window's minimum.
 */
#include "fetchwell/TransferPace.h"

#include <windows.h>

namespace Fetchwell {

CTransferPace::CTransferPace(uint32_t windowSeconds, uint32_t minBytesPerSecond)
    : windowMs_(uint64_t{windowSeconds} * 1000),
      minBytesPerWindow_(uint64_t{windowSeconds} * minBytesPerSecond) {
    Restart();
}

void CTransferPace::Restart() {
    windowStart_ = GetTickCount64();
    windowBytes_ = 0;
}

bool CTransferPace::Record(uint64_t bytes) {
    windowBytes_ += bytes;
    if (GetTickCount64() - windowStart_ < windowMs_)
        return true;
    const bool fastEnough = windowBytes_ >= minBytesPerWindow_;
    Restart();
    return fastEnough;
}

}  // namespace Fetchwell
