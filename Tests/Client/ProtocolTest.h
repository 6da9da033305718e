#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/LandProtocol.h"
#include "Classes/Engine/Json/Json.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/Tips.h"
#include "Classes/Network/Connection/OnlineConnection.h"
#include "Platform/Base/Log.h"

// Keeps the latest box and toast in place of showing them.
struct ShownTips : TipsPresenter {
    struct Box {
        std::optional<TipsBoxType> type;
        std::string text;
        std::string key;
        Action yes;
    };

    void CallTips(TipsBoxType type, const std::string& text, const std::string& key, Action yes,
                  Action) override {
        box = {type, text, key, yes};
    }
    void CallTipsTop(const TipsBoxTopInfo& info, ToastHandler handler) override {
        ++toastCount;
        tapToast = [=] { handler(info, platform::TouchPhase::Ended); };
    }

    Box box;
    int toastCount = 0;
    Action tapToast;
};

// The two protocols between empty screens that note what they are told, and a connection that is closed: a
// test plays the server, and sees each package as the connection refuses it.
class ProtocolTest : public testing::Test {
protected:
    using Ids = std::vector<LocalMsgType>;
    using Texts = std::vector<std::string>;

    static constexpr int kUserId = 100;

    void SetUp() override;

    // The screen's main layer also becomes the receiver of results.
    void run(SceneId screen);

    // Room 7, with the players 100, 101, ... on the seats 0, 1, ...
    void joinTable(const std::vector<std::int64_t>& stacks);

    void push(const std::string& name, const std::string& body, std::string_view extraBytes = {});
    void reply(const std::string& name, const std::string& result, const std::string& id = "0");
    void answer(FunctionId function, const std::string& result);

    // Both forget what they return. A package reads "name body", followed by its extra bytes.
    Ids heard() { return std::exchange(heard_, {}); }
    Texts sent() { return std::exchange(sent_, {}); }
    void forget() { heard(), sent(); }

    // Copies of every Data that a message carries from now on.
    template <class Data>
    std::vector<Data>& collect() {
        auto copies = std::make_shared<std::vector<Data>>();
        onMessage = [copies](const localMessage& message) {
            if (const Data* data = message.data<Data>()) copies->push_back(*data);
        };
        return *copies;
    }

    TablePalyerInfo& seat(int number) { return *protocol->GetUserInfoBySeverID(number); }

    ClientProtocol* protocol = ClientProtocol::getInstance();
    LandProtocol* land = LandProtocol::getInstance();
    Room_Info& room = *protocol->GetRoomInfo();
    ShownTips shown;
    engine::MsgSystem::Handler onMessage;
    SceneId lastHearer = SceneId::None;
    std::string lastSentId;
    int taskRefreshes = 0;

private:
    void addScreen(SceneId id);

    Ids heard_;
    Texts sent_;
};
