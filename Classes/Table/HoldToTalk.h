#pragma once

#include "Platform/Scene/Node.h"

// A button that records a voice message for as long as it is held. All state lives in the nodes, so one of
// these can be made for each touch event.
class HoldToTalk {
public:
    // The recording overlay is added to `host`. `listener` is a player id or kWholeTable.
    HoldToTalk(platform::Node& host, int listener) : host_(host), listener_(listener) {}

    // For the button's touch handler. True when this release sends a voice.
    bool follow(platform::Node& button, platform::TouchPhase phase) const;

private:
    void StartSpeech() const;
    bool StopSpeech() const;

    platform::Node& host_;
    int listener_;
};
