#pragma once

#include <memory>

#include "Platform/Java/Pcm.h"

// The sound card for voice chat, with 16-bit samples. Each holds the card only between its start and its
// stop, so the microphone is off unless the player is speaking. Neither sends an event: the end of playback
// is found by asking isPlaying().
namespace desktop {

std::unique_ptr<platform::java::PcmOutput> makeSpeaker();
std::unique_ptr<platform::java::PcmInput> makeMicrophone();

}  // namespace desktop
