/*
 * Asks the server for one activity's page and shows the reply in a pop-up. callShowLayer stores
 * the id, ShowLayer springs the board open and sends the request when that has ended, and
 * HandleMsg fills the board through showDetial. The visibility of root_ marks the pop-up as open,
 * and wantsPage_ decides whether a reply is still welcome.
 */
#include "Classes/Shop/Notices/ActiveLayer.h"

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/Records/NoticeRecords.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/CloseButton.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/Lists.h"
#include "Classes/Public/Screen/PopupMotion.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

constexpr Size kBannerSize{615, 102};
constexpr float kBannerDepth = 61;  // of its centre, below the top of the well
constexpr int kBannerZ = 5;
constexpr const char* kBannerName = "iconLogo";

}  // namespace

void ActiveLayer::callShowLayer(int activityId) {
    // The request goes out at the end of the opening, and so carries this id.
    if (auto* page = showOnRunningScreen<ActiveLayer>(kActivityTag)) page->activityId_ = activityId;
}

bool ActiveLayer::init() {
    root_ = loadScreenLayout("UI/NoticeLayer/ActiveDetail.csb");
    if (!root_) return false;
    // ShowLayer takes a visible root for an open page and returns, so the root has to start
    // hidden.
    root_->setVisible(false);
    addChild(root_);
    initUI();
    return true;
}

void ActiveLayer::initUI() {
    shade_ = root_->find("panel_active");
    board_ = root_->find("sprBg_active");
    wireCloseButton(board_->find<Button>("btClose_active"), [this] { HideLayer(); });
    const Node* well = board_->find("sprDetBg_active");
    // Half the height leads from the well's middle to its top: in a well 400 high the banner's
    // centre lies 200 - 61 = 139 above the middle.
    bannerPosition_ = well->position() + Vec2{0, well->size().height / 2 - kBannerDepth};
    hideDetails();
}

void ActiveLayer::ShowLayer() {
    if (root_->isVisible()) return;
    root_->setVisible(true);
    springOpen(shade_, board_, [this] {
        wantsPage_ = true;
        showBusy(this, {.position = board_->localToWorld(bannerPosition_), .maskZ = {}});
        // The receiver is set before the request is sent, so that the result comes to this pop-up.
        takeReplies();
        ClientProtocol::getInstance()->HandleMsg(NET_REQ_ACTIVITY, activityId_);
    });
}

void ActiveLayer::HideLayer() {
    // Cleared as the closing begins, so a reply that arrives during the fade does not fill the
    // page or get tracked.
    wantsPage_ = false;
    snapShut(shade_, board_, [this] {
        root_->setVisible(false);
        hideDetails();
    });
}

bool ActiveLayer::HandleMsg(const localMessage& message) {
    hideBusy(this);
    if (!isVisible() || !isRunningScreen(SceneId::Lobby)) return false;
    const auto* details = message.m_nMsgType == NET_SUC_ACTIVITY ? message.data<ActiveDetails>() : nullptr;
    if (details && wantsPage_) {
        showDetial(*details);
        track(Behavior::Announcement, {{BehaviorParam::NoticeKind, tracking::NoticeKind::Activity}});
    }
    return true;
}

void ActiveLayer::showDetial(const ActiveDetails& details) {
    auto* title = board_->find<Text>("txtTitle_active");
    title->setText(details.title.empty() ? "NULL" : details.title);
    title->setVisible(true);

    // A further reply replaces the banner; without this the two would lie on top of each other.
    board_->removeChildByName(kBannerName);
    const auto banner = SpriteUrlNode::create("", details.picture, false, SpriteUrlNodeKind::Photo);
    banner->setPosition(bannerPosition_);
    banner->setNeedSize(kBannerSize.width, kBannerSize.height);
    board_->addChild(banner, kBannerZ, kBannerName);

    auto* view = board_->find<ScrollView>("ScrollView_active");
    view->setVisible(true);
    showScrollingText(view, "detailTxt", details.text);
}

void ActiveLayer::hideDetails() {
    board_->find("txtTitle_active")->setVisible(false);
    board_->find("ScrollView_active")->setVisible(false);
    board_->removeChildByName(kBannerName);
}
