#include "Classes/Public/Speech/VoiceChat.h"

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/Records/ChatRecords.h"
#include "Classes/Client/TableScreen.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Platform/Base/Log.h"

namespace {

void echoToTable(const Voice& voice, int target) {
    const UserInfo& user = *UserInfo::getInstance();
    const auto file = storeTableVoice(user.getUid(), voice.durationMs, voice.frames);
    if (!file) return;
    platform::log("Self Sns QV path = %s", tableVoicePath(*file).c_str());

    const RoomChatRecInfo echo{.type = RoomChatType::Voice,
                               .uid = user.getUid(),
                               .voiceFile = *file,
                               .target = target,
                               .success = true,
                               .time = voice.durationMs,
                               .imgUrl = user.getHeadUrl()};
    if (platform::Node* table = tableLayerInUse())
        engine::MsgSystem::getInstance()->SendMsg(table, NET_SUC_R_CHAT_VOICE, echo);
}

}  // namespace

void sendVoice(const Voice& voice, int target, tracking::VoiceKind kind) {
    ClientProtocol::getInstance()->HandleMsg(NET_REQ_R_CHAT_VOICE,
                                             RoomChatSendInfo{.type = RoomChatType::Voice,
                                                              .playerID = target,
                                                              .voiceData = voice.frames,
                                                              .time = voice.durationMs});
    echoToTable(voice, target);
    trackVoiceChat(kind, voice.durationMs);
}

void trackVoiceChat(tracking::VoiceKind kind, int durationMs) {
    track(Behavior::VoiceChat,
          {{BehaviorParam::VoiceKind, kind}, {BehaviorParam::VoiceDuration, durationMs}});
}
