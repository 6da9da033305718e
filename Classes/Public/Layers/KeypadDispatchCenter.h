#pragma once

#include <vector>

#include "Platform/Base/Ref.h"
#include "Platform/Base/Subscription.h"

class KeypadDelegate {
public:
    // True when the delegate has consumed the key.
    virtual bool onBackKeyDown() { return false; }

protected:
    ~KeypadDelegate() = default;
};

// Offers the back key to the listed objects, newest first, until one consumes it.
class KeypadDispatchCenter {
public:
    static KeypadDispatchCenter* getInstance();

    // The list holds its entries; those that are no KeypadDelegate are passed over.
    void addDelegate(platform::Counted* object);
    void removeDelegate(platform::Counted* object);

    void keyBackClicked();
    void keyMenuClicked() {}  // no key leads here

private:
    KeypadDispatchCenter();

    std::vector<platform::Ref<platform::Counted>> delegates_;
    platform::Subscription keyListener_;
};
