/*
 * Passes each released back key to the registered delegates, last registered first, until one
 * consumes it. The constructor subscribes to the keys, so nothing is heard before the first
 * getInstance call.
 */
#include "Classes/Public/Layers/KeypadDispatchCenter.h"

#include <algorithm>

#include "Platform/Base/Log.h"
#include "Platform/Scene/Input.h"

using namespace platform;

KeypadDispatchCenter* KeypadDispatchCenter::getInstance() {
    // Never deleted, so the `this` that the key listener captures stays valid.
    static auto* instance = new KeypadDispatchCenter;
    return instance;
}

KeypadDispatchCenter::KeypadDispatchCenter() {
    static constexpr const char* kName = "KeypadDispatchCenter";
    log("%s", kName);
    keyListener_ = Input::get().listenToKeys({
        .pressed = [](Key key) { log("%s %d onKeyPressed", kName, static_cast<int>(key)); },
        .released =
            [this](Key key) {
                log("%s %d onKeyReleased", kName, static_cast<int>(key));
                if (key == Key::Back) keyBackClicked();
            },
    });
}

void KeypadDispatchCenter::addDelegate(Counted* object) {
    // An object added twice is listed twice; removeDelegate takes out one entry, the older.
    delegates_.push_back(object);
}

void KeypadDispatchCenter::removeDelegate(Counted* object) {
    const auto listed = std::find(delegates_.begin(), delegates_.end(), object);
    if (listed != delegates_.end()) delegates_.erase(listed);
}

void KeypadDispatchCenter::keyBackClicked() {
    // A copy, because a delegate may close itself.
    for (Counted* object : std::vector(delegates_.rbegin(), delegates_.rend())) {
        // The copied list holds references too, so a delegate removed during the loop is still
        // alive here, and still asked.
        auto* delegate = dynamic_cast<KeypadDelegate*>(object);
        if (delegate && delegate->onBackKeyDown()) return;
    }
}
