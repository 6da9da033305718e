#pragma once

#include "Classes/Client/Records/ChatRecords.h"
#include "Platform/Scene/Node.h"

class SpriteUrlNode;

namespace platform {
class ListView;
class TextField;
class Widget;
enum class ScrollEvent;
}  // namespace platform

// The chat panel of a table. The record of messages slides in from the left, and from the right what the user
// can send: expressions, quick phrases, quick voices and typed text.
class SnsLayer : public platform::Node {
public:
    enum Tab { kNoTab = -1, kExpressionTab = 1000, kPhraseTab, kVoiceTab };  // the tags of the buttons

    static platform::Ref<SnsLayer> create() { return platform::makeAndInit<SnsLayer>(); }
    bool init();

    // Both are ignored during a slide.
    void ShowLayer();
    void HideLayer();
    bool getmIsShow() const { return mIsShow; }
    void setmIsShow(bool shown) { mIsShow = shown; }
    bool getmIsMoveing() const { return mIsMoveing; }
    void setmIsMoveing(bool moving) { mIsMoveing = moving; }

    void setSelect(int tag);

    // Each appends a received message to the record, whether the panel is shown or not.
    void createMsgEXP_Item(const RoomChatRecInfo& message);
    void createMsgQW_Item(const RoomChatRecInfo& message);
    void createMsgQV_Item(const RoomChatRecInfo& message);

private:
    struct SidePanel {
        platform::Widget* widget = nullptr;
        platform::Vec2 home;
        platform::Vec2 away;
    };

    // SnsLayer.cpp
    static SidePanel parkOutside(platform::Widget* widget, float direction);
    void initButtons();
    void slideTo(platform::Vec2 SidePanel::*place);
    void onTapAtRest(platform::Widget* widget, std::function<void()> handler);
    static void growEntry(platform::Node& entry, float extra);  // keeps what it holds centred
    void highlightSelectedTab();
    void ShowSelectPanel(platform::ListView* list, platform::ScrollEvent event);
    void showArrows(const platform::ListView* list, float shareOfRow);
    void onExit() override;

    // SnsLayerSending.cpp
    void initEXP();
    void initQW();
    void initQV();
    platform::ListView* prepareChoices(const char* listName);
    platform::Widget* addChoice(platform::ListView* list, const std::string& caption,
                                std::function<void()> handler);
    bool refusesStandingUser();
    void EXP_Touch(int expression);
    void QW_Touch(const std::string& phrase);
    void QV_Touch(int slot);
    void B_Enter();

    // SnsLayerRecords.cpp
    static platform::Ref<SpriteUrlNode> createIcon(int uid, const std::string& url);
    void initMsg();
    platform::Widget* addEntry(const RoomChatRecInfo& message);  // gives the bubble on the sender's side
    void finishEntry();
    void MoveMsgItem();
    void ShowMsgListEvent(platform::ScrollEvent event);

    bool mIsShow = false;
    bool mIsMoveing = false;
    int selectedTab_ = kNoTab;
    SidePanel record_;
    SidePanel selection_;
    platform::Widget* shade_ = nullptr;
    platform::ListView* messages_ = nullptr;
    platform::TextField* input_ = nullptr;
};
