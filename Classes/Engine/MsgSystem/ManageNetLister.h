/*
 * Passes the success or failure of a network request to the one registered listener, and drops it
 * while there is none.
 */
#pragma once

#include "Classes/Engine/MsgSystem/MsgSystem.h"

namespace engine {

using XMessage = localMessage;

class OnListener {
public:
    virtual ~OnListener() = default;
    virtual void OnScuess(const XMessage& message) = 0;
    virtual void OnFail(const XMessage& message) = 0;
};

// Forwards network outcomes to one listener, which must outlive its use.
class ManageNetLister {
public:
    static ManageNetLister* getInstance() {
        static ManageNetLister instance;
        return &instance;
    }

    // A new listener replaces the former one. Null is refused with false and leaves the former in
    // place, so registering null does not detach it.
    bool registerListener(OnListener* listener) {
        if (listener) listener_ = listener;
        return listener != nullptr;
    }
    void OnScuess(const XMessage& message) {
        if (listener_) listener_->OnScuess(message);
    }
    void OnFail(const XMessage& message) {
        if (listener_) listener_->OnFail(message);
    }

private:
    OnListener* listener_ = nullptr;
};

}  // namespace engine
