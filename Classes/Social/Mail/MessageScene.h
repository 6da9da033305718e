#pragma once

#include <array>
#include <optional>

#include "Classes/Public/Screen/TabStrip.h"
#include "Classes/Social/Mail/MailList.h"
#include "Platform/Scene/Scene.h"

struct localMessage;

// The mailbox: friend requests and gifts on one tab, messages of the house with their awards on the other.
class MessageScene : public platform::Layer {
public:
    static platform::Ref<platform::Scene> createScene();
    static platform::Ref<MessageScene> create() { return platform::makeAndInit<MessageScene>(); }
    bool init();

    bool HandleMsg(const localMessage& message);

    // Shows a count from 1 to 99 in the middle of the node, as its children "tens" and "units".
    static void drawNumber(Node& parent, int count);

private:
    // What the player has done with a message and the server has not yet confirmed.
    struct PendingAction {
        MailboxFunc func;
        MailboxType tab;
        MailRef message;
        MessageData::State stateBefore;
        bool wasMarked;  // the tab
    };

    // MessageScene.cpp: the screen and its tabs
    void onEnter() override;
    void onExit() override;
    void addButtonCallBack();
    void chooseTab(MailboxType tab);
    void requestList();
    void onListArrived();
    void updateTitleNumber() const;
    void showCurrentList();
    void showNoMessageTip(bool show) const;
    MailList& list(MailboxType tab) { return tab == MailboxType::Friends ? *friendList_ : *systemList_; }
    bool& hasArrived(MailboxType tab) { return listsArrived_[tab == MailboxType::Friends ? 0 : 1]; }
    Node& tabMarker(MailboxType tab) const;

    void addLoadingRound();
    void removeLoadingRound();
    void setButtonTouchEnable(bool enable);

    // MessageSceneActions.cpp: what the player does with a message
    void buttonLisenter(platform::Widget* sender, platform::TouchPhase phase);
    void begin(MailboxFunc func, const MailRef& message);
    void undoPendingAction();
    void onActionAnswered(const MailboxReply& reply);
    void complete(const PendingAction& action);
    void updateDeletItem(const MailRef& message) const;
    void onAwardTaken(const MailRef& message) const;
    void updateContent(const MailRef& message) const;
    void updateButtonStauts(const MessageData::MessageListItem& message) const;
    void showRefusal(const std::string& code) const;

    Node* background_ = nullptr;
    Node* buttons_ = nullptr;
    Node* content_ = nullptr;  // the page of one system message
    TabStrip tabs_;
    std::optional<MailList> friendList_;
    std::optional<MailList> systemList_;

    MailboxType currentTab_ = MailboxType::Friends;
    std::array<bool, 2> listsArrived_{};  // on this visit, by tab
    bool waiting_ = false;                // the spinner cannot tell, since any tips box removes it
    std::optional<PendingAction> pending_;
};
