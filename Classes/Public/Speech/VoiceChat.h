#pragma once

#include "Classes/Client/VoiceCache.h"
#include "Classes/Engine/Tracking/Behavior.h"

// Sends a voice to one player or to kWholeTable, and tracks it. The server does not return a voice to its
// sender, so the table is also handed a copy, as if it had been received.
void sendVoice(const Voice& voice, int target, tracking::VoiceKind kind);

void trackVoiceChat(tracking::VoiceKind kind, int durationMs);
