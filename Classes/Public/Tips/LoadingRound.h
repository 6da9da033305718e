#pragma once

#include "Platform/Scene/Node.h"

// The busy spinner: three rings that turn about its origin. On entering it raises itself above its siblings.
// Screens add it with showBusy() (Classes/Public/Screen/Busy.h).
class LoadingRound : public platform::Node {
public:
    // Null when a picture is missing.
    static platform::Ref<LoadingRound> create() { return platform::makeAndInit<LoadingRound>(); }
    bool init();

private:
    bool addRings();
    void onEnter() override;
    void onExit() override;
};
