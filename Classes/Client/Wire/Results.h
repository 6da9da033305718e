#pragma once

#include <functional>

#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"

// How the two protocols tell the screens and the user what has come in.
namespace results {

inline constexpr char kMessageSound[] = "Sound/sfx_game_message.ogg";
inline constexpr char kInviteSound[] = "Sound/sfx_game_invite.ogg";

// Main layers; null when there is none.
platform::Node* layerOf(SceneId screen);
platform::Node* runningLayer();

bool tableOrLoadingRuns();
bool tableIsPokDeng();

// Without a receiver nothing happens.
void post(platform::Node* receiver, LocalMsgType id, MessagePayload data = {});
void postLater(platform::Node* receiver, LocalMsgType id, int delayMs);

// The code is a socket's. With `reconnect`, a connection failure is put as a question.
void showNetworkError(int code, std::function<void()> reconnect = {});

}  // namespace results
