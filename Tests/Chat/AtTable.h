#pragma once

#include <gmock/gmock.h>
#include <json/value.h>

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/Records/ChatRecords.h"
#include "Classes/Client/TableScreen.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Public/Speech/SpeechPlayer.h"
#include "Tests/Support/Frames.h"
#include "Tools/Driver/ScriptedJavaSide.h"

// Stands for the table screen, and notes what it is told.
struct BareTable : platform::Node, TableScreen {
    void updateTaskInfo() override {}
    void calllvupLayer(std::int64_t) override {}
    void UserTableMsgSpeechBySeverId(int seat, int milliseconds) override {
        bubbles.emplace_back(seat, milliseconds);
    }

    std::vector<std::pair<int, int>> bubbles;
    std::vector<RoomChatRecInfo> voices;
};

// The user sits at a running table with nine seats. The connection is closed, and a test sees each package as
// it is refused.
class AtTable : public testing::Test {
protected:
    static constexpr int kUser = 100;

    struct Sent {
        std::string name;
        Json::Value body;
        std::string extra;
    };

    AtTable();

    static ClientProtocol& protocol() { return *ClientProtocol::getInstance(); }
    static Room_Info& room() { return *protocol().GetRoomInfo(); }
    static SpeechPlayer& player() { return *SpeechPlayer::getInstance(); }
    static void seat(int number, int playerId);
    static void startPlayback();  // of a voice that lasts a second

    // These forget what they return.
    std::vector<Sent> sent() { return std::exchange(sent_, {}); }
    Sent onlySent(const std::string& name);
    bool wasTold(const std::string& textKey);  // by a toast or box, which is then removed

    ScriptedJavaSide& phone = platform::java::install<ScriptedJavaSide>();
    platform::Ref<BareTable> table = platform::make<BareTable>();

private:
    std::vector<Sent> sent_;
};
