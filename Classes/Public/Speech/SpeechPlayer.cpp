#include "Classes/Public/Speech/SpeechPlayer.h"

#include <algorithm>

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/TableScreen.h"
#include "Classes/Client/VoiceCache.h"
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Public/Speech/SpeechCodec.h"
#include "Platform/Base/Log.h"
#include "Platform/Java/JavaSide.h"
#include "Platform/Scene/Node.h"
#include "Platform/Scene/Scheduler.h"
#include "Platform/Storage/Files.h"

using namespace platform;

namespace {

constexpr int kPollMs = 250;
constexpr std::size_t kPcmCapacity = 102400;
constexpr std::size_t kDecodedAhead = 32000;  // bytes: two seconds

// The seat from which a table voice may be played now.
std::optional<int> seatOfSpeaker(int playerId) {
    const auto screen = screens().getm_iRunId();
    if (screen != SceneId::HoldemTable) {
        log("SceneSystem_obj->getm_iRunId() == %d", static_cast<int>(screen));
        return std::nullopt;
    }
    auto* protocol = ClientProtocol::getInstance();
    for (int seat = 0; seat < std::min(protocol->GetRoomInfo()->maxPlayerNum, kPokDengSeatCount); ++seat) {
        const TablePalyerInfo* record = protocol->GetUserInfoBySeverID(seat);
        if (record && record->getm_MarkHaveUser() && record->getm_playerID() == playerId)
            return record->getm_seatNum();
    }
    return std::nullopt;
}

// The screen's id changes a frame before the screen does, so the running one may be no table yet.
void showBubble(int seat, int durationMs) {
    if (auto* table = dynamic_cast<TableScreen*>(screens().GetRunSceneLayerByID())) {
        table->UserTableMsgSpeechBySeverId(seat, plausibleVoiceMs(durationMs));
    }
}

}  // namespace

SpeechPlayer* SpeechPlayer::getInstance() {
    static auto& player = *new SpeechPlayer;
    return &player;
}

SpeechPlayer::SpeechPlayer() : output_(XAudioPlayer::CreatePlayer()) {
    pcm_.reserve(kPcmCapacity);
    output_->Open(kVoiceFormat);
    Scheduler::get().schedule(this, "SpeechPlayer", {}, [this](float seconds) { Update(seconds); });
    engine::MsgSystem::getInstance()->setRoute(java::kVoicePlaybackEnded,
                                               [this](const localMessage&) { OnPlaybackEnded(); });
    engine::ConfigSystem::getInstance()->setVoiceVolumeListener([this](float volume) { SetVolume(volume); });
}

bool SpeechPlayer::PlaySQVFlie(int senderId, const std::string& name, SqvPlayType type) {
    const std::string path = type == SqvPlayType::QuickVoice ? name : tableVoicePath(name);
    if (!files::fileExists(path)) return false;
    queue_.push_back({path, type, senderId});
    return true;
}

void SpeechPlayer::OnEventOccurred(int eventId) {
    if (eventId == java::kVoicePlaybackEnded) Stop();
}

void SpeechPlayer::OnPlaybackEnded() {
    OnEventOccurred(java::kVoicePlaybackEnded);
}

void SpeechPlayer::Update(float seconds) {
    if (!IsPlaying()) {
        if (idleMs_ > kPollMs) {
            AutoPaly();
            idleMs_ = 0;
        }
        idleMs_ += wholeMilliseconds(seconds);
    } else if (playedMs_ >= kLongestVoiceMs) {
        Stop();
    } else {
        playedMs_ += wholeMilliseconds(seconds);
        DecodeAudioData(kDecodedAhead);
        output_->Update(seconds);
    }
}

void SpeechPlayer::AutoPaly() {
    if (queue_.empty()) return;
    const SpeechPalyQueue next = std::move(queue_.front());
    queue_.pop_front();

    std::optional<int> seat;
    if (next.type == SqvPlayType::Table) {
        seat = seatOfSpeaker(next.senderId);
        if (!seat) return;
    }
    auto voice = next.type == SqvPlayType::QuickVoice ? readQuickVoice(next.path) : readTableVoice(next.path);
    if (voice && Play(std::move(voice->frames)) && seat) showBubble(*seat, voice->durationMs);
}

bool SpeechPlayer::Play(std::string frames) {
    if (IsPlaying() || frames.empty()) return false;
    decoder_ = std::make_unique<SpeechDecoder>(std::move(frames));
    playedMs_ = 0;
    if (!output_->Play(this)) Stop();
    return IsPlaying();
}

void SpeechPlayer::Stop() {
    decoder_.reset();
    pcm_.clear();
    output_->Stop();
    idleMs_ = 0;
    playedMs_ = 0;
}

void SpeechPlayer::DecodeAudioData(std::size_t wantedBytes) {
    while (pcm_.size() < wantedBytes && decoder_->decodeInto(pcm_)) {
    }
}

int SpeechPlayer::GetAudioData(char* buffer, int size) {
    log("dataNeedSize = %d", size);
    log("m_pcmDataBuffer->GetDataSize() = %d", static_cast<int>(pcm_.size()));
    if (size <= 0) return 0;
    DecodeAudioData(size);
    const std::size_t count = pcm_.copy(buffer, size);
    pcm_.erase(0, count);
    return static_cast<int>(count);
}
