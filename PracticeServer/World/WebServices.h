#pragma once

#include "PracticeServer/Net/Sockets.h"
#include "PracticeServer/World/World.h"

namespace practice {

constexpr const char* kSupportAddress = "support@example.com";

// The notice service, tracking, geocoding and pictures.
WebReply answerWebRequest(World& world, const WebRequest& request);

}  // namespace practice
