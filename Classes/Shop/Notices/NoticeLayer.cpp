/*
 * Runs a pop-up with two pages, of which at most one is shown: the list of titles and the text of
 * one announcement. ShowLayer opens the list page and requests the announcements at the end of the
 * opening. HandleMsg keeps a copy of them, from which rows are built during scrolling and
 * showAnDetial takes its text. The back button returns to the list without a new request.
 */
#include "Classes/Shop/Notices/NoticeLayer.h"

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/CloseButton.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/Lists.h"
#include "Classes/Public/Screen/PopupMotion.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

// Both layouts use the same node names, so a lookup has to start from one page.
Node* shadeOf(const Node* page) {
    return page->find("Notice_panel");
}

Node* boardOf(const Node* page) {
    return page->find("Notice_sprBj");
}

}  // namespace

void NoticeLayer::callShowLayer() {
    showOnRunningScreen<NoticeLayer>(kNoticeTag);
}

bool NoticeLayer::init() {
    listPage_ = loadScreenLayout("UI/NoticeLayer/NoticeAnList.csb");
    detailPage_ = loadScreenLayout("UI/NoticeLayer/NoticeAnDetail.csb");
    if (!listPage_ || !detailPage_) return false;
    addChild(listPage_);
    addChild(detailPage_);
    showPage(nullptr);
    initUI();
    return true;
}

void NoticeLayer::initUI() {
    for (const Node* page : {listPage_, detailPage_}) {
        wireCloseButton(page->find<Button>("Notice_btClose"), [this] { HideLayer(); });
    }
    auto* back = detailPage_->find<Button>("Notice_btBack");
    useRoundPressEffect(back, "Public/Public_Back1R.png");
    back->onTap([this] { showPage(listPage_); });

    list_ = listPage_->find<ListView>("Notice_listView");
    // The layout's first item serves as the pattern that addRow copies. The list stays hidden
    // until a reply has replaced that sample.
    list_->setItemModel(list_->item(0));
    list_->setVisible(false);
    list_->onSelection([this](ListView*, ListView::Selection phase, int index) {
        if (phase == ListView::Selection::Ended) return showAnDetial(index);
        playSound(kPressSound);
    });
    list_->onScroll([this](ScrollView*, ScrollEvent event) {
        buildRowsInView();
        if (hasComeToRest(event)) snapToRows(list_, rowStep(list_));
    });
}

void NoticeLayer::showPage(Node* page) {
    for (Node* each : {listPage_, detailPage_}) each->setVisible(each == page);
}

void NoticeLayer::ShowLayer() {
    // An open detail page does not count as open here: a new call leads back to the list and asks
    // again.
    if (listPage_->isVisible()) return;
    // The pop-up may have been closed from the detail page.
    for (Node* part : {shadeOf(detailPage_), boardOf(detailPage_)}) {
        // Closing scales and fades these parts, and showPage only makes the page visible, so their
        // looks are restored by hand.
        part->stopAllActions();
        part->setScale(1);
        part->setOpacity(kOpaque);
    }
    showPage(listPage_);
    springOpen(shadeOf(listPage_), boardOf(listPage_), [this] {
        showBusy(this);
        takeReplies();
        ClientProtocol::getInstance()->HandleMsg(NET_REQ_NOTICE_LIST);
    });
}

void NoticeLayer::HideLayer() {
    const Node* page = listPage_->isVisible() ? listPage_ : detailPage_;
    snapShut(shadeOf(page), boardOf(page), [this] {
        showPage(nullptr);
        list_->setVisible(false);
    });
}

bool NoticeLayer::HandleMsg(const localMessage& message) {
    hideBusy(this);
    if (!isVisible() || !isRunningScreen(SceneId::Lobby)) return false;
    const auto* list = message.m_nMsgType == NET_SUC_NOTICE_LIST ? message.data<AnnouncementList>() : nullptr;
    if (list) {
        announcements_ = *list;
        updateAnNounceList();
        track(Behavior::Announcement, {{BehaviorParam::NoticeKind, tracking::NoticeKind::Announcement}});
    }
    return true;
}

void NoticeLayer::updateAnNounceList() {
    list_->setVisible(true);
    list_->removeAllItems();
    // One row takes its own height and the gap: 60 and 10 give a step of 70.
    rows_.reset(static_cast<int>(announcements_.list.size()),
                list_->itemModel()->size().height + list_->itemGap());
    buildRowsInView();
    listPage_->find("Notice_empty")->setVisible(announcements_.list.empty());
}

void NoticeLayer::buildRowsInView() {
    if (rows_.build(*list_)) list_->refresh();
}

void NoticeLayer::addRow(int index) {
    // Rows are appended in the order of the announcements, because a tap reports the row's place
    // and showAnDetial uses that as the index.
    list_->addModelCopy()->find<Text>("Notice_txtItem")->setText(announcements_.list[index].title);
}

void NoticeLayer::showAnDetial(int index) {
    if (index < 0 || index >= std::ssize(announcements_.list)) return;
    auto* view = detailPage_->find<ScrollView>("Notice_scrollDetail");
    const Size before = view->innerSize();
    Label* text = showScrollingText(view, "detailTxt", announcements_.list[index].context);
    // If the area was 900 high and this text needs 600, the 900 is restored and the text moved up
    // to y = 900, the area's top edge.
    if (view->innerSize().height < before.height) {  // this page only ever grows
        view->setInnerSize(before);
        text->setPositionY(before.height);
    }
    showPage(detailPage_);
}
