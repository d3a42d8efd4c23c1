#pragma once

#include <windows.h>

#include "toolkit/window/NotifyMsg.h"

namespace SkinKit {

// Told of every notification a window manager sends.
class INotifyUI {
public:
    virtual void OnNotify(TNotifyMsg& msg) = 0;

protected:
    ~INotifyUI() = default;
};

// Offered window messages before anyone else: pre-filters see the queued messages during
// pre-translation, window filters every message at the start of HandleWindowMessage. Setting
// handled consumes the message; the result then answers it where an answer is used.
class IMessageFilterUI {
public:
    virtual LRESULT FilterMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) = 0;

protected:
    ~IMessageFilterUI() = default;
};

// Offered each queued message of its window first; 0 means the message was consumed.
class ITranslateAccelerator {
public:
    virtual LRESULT OfferAccelerator(MSG* msg) = 0;

protected:
    ~ITranslateAccelerator() = default;
};

}  // namespace SkinKit
