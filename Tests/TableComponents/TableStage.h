#pragma once

#include <gmock/gmock.h>

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/TableScreen.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/Json/Json.h"
#include "Platform/Widgets/Bars.h"
#include "Tests/Support/Frames.h"
#include "Tests/Support/Sounds.h"

namespace test {

// Stands in for a table screen, and notes what its components ask of it.
class BareTable : public platform::Node, public TableScreen {
public:
    void updateTaskInfo() override { ++badgeRefreshes; }
    void calllvupLayer(std::int64_t reward) override { levelUps.push_back(reward); }
    void UserTableMsgSpeechBySeverId(int, int) override {}

    int badgeRefreshes = 0;
    std::vector<std::int64_t> levelUps;
};

// A running table without furniture, in a room of nine seats where the user stands.
class TableStage : public testing::Test {
protected:
    TableStage();

    template <class T>
    T* add(const platform::Ref<T>& node, platform::Vec2 position = {}) {
        node->setPosition(position);
        table->addChild(node);
        return node;
    }
    std::string text(std::string_view path) const { return table->find(path)->shownText(); }
    bool shows(std::string_view path) const { return table->find(path)->isVisibleInTree(); }
    void tap(std::string_view path) const { test::tap(table->find(path)); }
    // Takes the knob, pulls it to that percent of the track, which may lie past its ends, and lets go.
    void drag(std::string_view sliderPath, float percent) const;
    // The bodies of the packages of that name that were sent since the last call.
    std::vector<Json::Value> takeSent(const std::string& name) { return std::exchange(sent_[name], {}); }

    platform::Ref<BareTable> table = platform::make<BareTable>();
    ClientProtocol& protocol = *ClientProtocol::getInstance();
    Room_Info& room = *protocol.GetRoomInfo();
    UserInfo& user = *UserInfo::getInstance();
    SoundLog sounds;

private:
    std::map<std::string, std::vector<Json::Value>> sent_;
};

}  // namespace test
