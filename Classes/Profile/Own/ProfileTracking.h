#pragma once

#include "Classes/Engine/Tracking/TrackSystem.h"

// The tracking records of the profile screen; the kind of value picks the behaviour.

inline void trackProfile(tracking::ProfileAction action) {
    track(Behavior::PersonalMotion, {{BehaviorParam::ProfileAction, action}});
}

inline void trackProfile(tracking::OwnPhotoAction action) {
    track(Behavior::PersonalPhoto, {{BehaviorParam::OwnPhotoAction, action}});
}

inline void trackProfile(tracking::NameResult result) {
    track(Behavior::ChangeName, {{BehaviorParam::NameResult, result}});
}

inline void trackProfile(tracking::QuickVoiceAction action, int durationMs) {
    track(Behavior::EditQuickVoice,
          {{BehaviorParam::QuickVoiceAction, action}, {BehaviorParam::VoiceDuration, durationMs}});
}
