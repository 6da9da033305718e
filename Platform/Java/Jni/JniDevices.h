#pragma once

#include "Platform/Java/JavaSide.h"

// The devices that are objects on the Java side. Each maker logs the first thing that is missing.
namespace platform::java::jni {

inline constexpr char kAudioPlayerClass[] = "com/orvane/speech/AudioPlayer";

std::unique_ptr<PhotoPicker> makePhotoPicker();
std::unique_ptr<PcmOutput> makePcmOutput();
std::unique_ptr<PcmInput> makePcmInput();

}  // namespace platform::java::jni
