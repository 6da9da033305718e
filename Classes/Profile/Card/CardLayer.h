#pragma once

#include <array>
#include <string>

#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/Tracking/Behavior.h"
#include "Classes/Public/Screen/TabStrip.h"
#include "Platform/Scene/Scene.h"

class ImgNode;
class PlayerDetailed;
class ReportLayer;
struct Image_Details;

namespace platform {
class Button;
}

// What the table's and the social screens' player cards share: a pop-up with four tabs, each of which asks
// the server for its page and keeps it for a while. A card is reused for every player; it adds the info page.
class CardLayer : public platform::Layer {
public:
    using Tab = tracking::InfoTab;

    // Does nothing unless the card is open and at rest.
    void HideLayer();

    bool getmIsShow() const { return mIsShow; }  // from the start of an opening to the start of a closing
    bool getmIsRun() const { return mIsRun; }    // while it opens or closes
    Tab getmIndex() const { return mIndex; }

    // Every tab asks the server again when it is next chosen.
    void initImmediatelyNetData() { loaded_ = {}; }

protected:
    static constexpr const char* kTimerName = "TimerNode";

    bool init();
    void onEnter() override;

    // False, with nothing changed, unless the card is closed.
    bool openFor(int playerId, Tab tab);
    bool takesInput() const { return mIsShow && !mIsRun; }
    bool showsUser() const;

    // Takes the replies that concern both cards, and passes over all other messages.
    void route(const localMessage& message);
    virtual void SelectHandle(const PlayerDetailed& record);
    virtual void UpdateShowOpenph(const Image_Details* details);
    virtual void updatePlayerInfo(const PlayerDetailed& record) = 0;
    // Called before each request.
    virtual void claimReplies() {}

    void replaceInfoPage(Node* page);
    Node* panelOf(Tab tab) const { return pageOf(tab)->childByName("Panel"); }
    void markStale(Tab tab) { loaded_[static_cast<int>(tab)] = false; }
    // The tab's page is shown again without a request while its button's marker lives.
    void markFresh(Tab tab);
    // Whether the true-eye button may act now.
    virtual bool takesTrueEyeTouch() const { return takesInput(); }
    // The info page's own spinner, for an action that starts there.
    void addLoadingRound();
    void removeLoadingRound();

    // Puts the player's head into that ring, in place of the ring's sibling of that name.
    static void showHead(Node* ring, const std::string& name, const PlayerDetailed& record, float scale);
    static void setUsable(platform::Widget* button, bool usable);
    ReportLayer* reportCard() const;
    void addReportCard(Node* card, std::string name);

    int playerId_ = -1;
    std::string playerName_;
    bool canReport_ = false;
    float headScale_ = 0.6f;

private:
    static constexpr int kTabCount = 4;

    Node* pageOf(Tab tab) const { return pages_[static_cast<int>(tab)]; }
    Node* buttonOf(Tab tab) const;
    ImgNode* viewer() const;

    void wireTabs();
    void chooseTab(Tab tab);
    void request(LocalMsgType command, float spinnerDelay);
    void requestPage(float spinnerDelay);
    void finishClosing();
    void onRefusal();
    void ReUpdateOpenph();
    void fill(Tab tab, void (CardLayer::*filler)(const PlayerDetailed&), const PlayerDetailed& record);
    void revealPage();

    // CardLayerPages.cpp
    void wirePages();
    void UpdateInfo(const PlayerDetailed& record);
    void UpdateOpenph(const PlayerDetailed& record);
    void UpdateStatistics(const PlayerDetailed& record);
    void UpdateAchievement(const PlayerDetailed& record);
    void offerTrueEye(const PlayerDetailed& record);
    void showTrueEyeWait();
    void writeTrueEyeWait();
    void Bt_Statistics_Event();

    bool mIsShow = false;
    bool mIsRun = false;
    Tab mIndex = Tab::Main;
    int trueEyes_ = 0;
    std::array<bool, kTabCount> loaded_{};

    platform::Ref<platform::Widget> shade_;
    platform::Ref<platform::Widget> body_;
    std::array<platform::Ref<Node>, kTabCount> pages_;
    TabStrip tabs_;
};
