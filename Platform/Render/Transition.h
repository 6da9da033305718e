#pragma once

#include "Platform/Scene/Scene.h"

namespace platform {

enum class Transition {
    RadialWipe,
    CrossFade,
    PageTurn,
    MoveInFromLeft,
    MoveInFromRight,
    SlideInFromTop,
    SlideInFromBottom
};

// Takes a still of the running scene and has it give way to `next` once that runs. Returns `next`.
Scene* withTransition(Transition transition, float seconds, Scene* next);

}  // namespace platform
