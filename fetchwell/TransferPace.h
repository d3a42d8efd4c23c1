#pragma once

#include <stdint.h>

namespace Fetchwell {

// Watches the bytes of one transfer over consecutive windows of a fixed length. WinHTTP's own
// timeouts apply to each read, so a server that sends a byte now and then keeps them happy for
// ever; this catches it.
class CTransferPace {
public:
    CTransferPace(uint32_t windowSeconds, uint32_t minBytesPerSecond);

    // Begins a window now, for example when a response starts.
    void Restart();
    // Counts bytes that just arrived; false once a whole window has passed with too few of them.
    bool Record(uint64_t bytes);

private:
    uint64_t windowMs_;
    uint64_t minBytesPerWindow_;
    uint64_t windowStart_ = 0;
    uint64_t windowBytes_ = 0;
};

}  // namespace Fetchwell
