#pragma once

#include <string>

#include "Platform/Scene/Touch.h"

struct RoomChatRecInfo;
struct TableVisit;

namespace platform {
class Widget;
}

// The chat, voice and task buttons, and what players say shown at their seats.
class TableSocial {
public:
    explicit TableSocial(TableVisit& table) : table_(table) {}

    void initButton();

    // Each also goes into the chat panel's list.
    void onExpression(const RoomChatRecInfo& chat) const;
    void onText(const RoomChatRecInfo& chat) const;
    void onVoice(const RoomChatRecInfo& chat) const;

    void UserTableTextSpeechBySeverId(int seat, const std::string& text) const;
    void UserTableMsgSpeechBySeverId(int seat, int milliseconds) const;

private:
    template <class Content>
    void showBubble(int seat, const Content& content) const;

    void GamePaly_Sns() const;
    void GamePaly_Task() const;
    void GamePaly_Speech(platform::Widget& button, platform::TouchPhase phase) const;

    TableVisit& table_;
};
