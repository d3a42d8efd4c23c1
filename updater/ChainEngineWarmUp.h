#pragma once

// Opens the system's certificate chain engine on a thread of its own while the update window
// lays out and paints its first frame, where a second processor is free, so that the download's
// first TLS handshake finds it ready. Under Wine the first chain a process builds costs about
// 200 ms (the host's trusted roots are imported into the root store then), which otherwise falls
// between the first frame and the first byte; on Windows it is cheap either way. No request goes
// out. On one processor the thread would only delay the first frame, so it is not started there.
class CChainEngineWarmUp {
public:
    // Returns at once; the thread ends by itself.
    static void Start();
};
