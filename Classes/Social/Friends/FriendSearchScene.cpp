/*
 * Searches for players by a word and fetches further server pages as the user turns past the heads
 * already drawn. Requests go out through askForPage(), which notes the page; when the reply comes,
 * updateplayerList() uses that note and heldCount_ to tell new rows from repeated ones before
 * drawing. The word must be set before the screen is entered, because onEnter() sends the first
 * request.
 */
#include "Classes/Social/Friends/FriendSearchScene.h"

#include "Classes/Client/LandProtocol.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Platform/Widgets/TextField.h"

using namespace platform;

namespace {

constexpr int kFirstPage = 1;
constexpr int kRowsPerRequest = 96;
constexpr int kShortfallAllowed = 2;  // a page that lacks no more rows than this still has a successor

LandProtocol& protocol() {
    return *LandProtocol::getInstance();
}

}  // namespace

Ref<Scene> FriendSearchScene::createScene() {
    return makeScreen<FriendSearchScene>();
}

void FriendSearchScene::onEnter() {
    HeadGridScene::onEnter();
    setCaption(this, "fri_title", textOf("STR_FRIENDS_FRIENDS_SEARCHTITLE"));
    searchField()->setPlaceholder(textOf("STR_FRIENDS_FRIENDS_SEARCHTIPS"));
    // The tabs stay off for the whole visit: loadingUiStauts() switches the field and the
    // magnifier here, not the strip.
    tabs().setEnabled(false);
    askForPage(kFirstPage);
}

const PlayerList& FriendSearchScene::players() const {
    return protocol().getSearchPlayerList();
}

void FriendSearchScene::releasePlayers() {
    protocol().releaseSearchFriendData();
    lastHeldPage_ = 0;
    heldCount_ = 0;
}

// The old heads stay until the reply.
void FriendSearchScene::search(const std::string& word) {
    setsearchTxt(word);
    searchField()->setText("");
    releasePlayers();
    askForPage(kFirstPage);
}

void FriendSearchScene::askForPage(int page) {
    askedPage_ = page;
    protocol().sendSearchFriend(word_, page, kRowsPerRequest);
    addLoadingRound();
}

void FriendSearchScene::onPageTurned(bool onwards) {
    if (isWaiting()) return;
    grid().dealArrow();
    const int drawn = grid().drawnCount();
    if (!onwards || drawn >= protocol().getSearchNumber()) return;
    // Rows already held are drawn before more are requested; a full reply of 96 lasts for four
    // drawings of 24.
    if (drawn < std::ssize(players())) return grid().drawMore(players());

    // With 94 to 96 heads drawn this gives page 2. With 93 it gives page 1, which is held already,
    // so a page that came shorter ends the paging.
    const int page = (drawn + kShortfallAllowed) / kRowsPerRequest + kFirstPage;
    if (page > lastHeldPage_) askForPage(page);
}

// Replies do not say which word they answer, so no second search may start beside the first.
void FriendSearchScene::loadingUiStauts(bool enable) {
    HeadGridScene::loadingUiStauts(enable);
    searchField()->setEnabled(enable);
}

void FriendSearchScene::HandleMsg(const localMessage& message) {
    removeLoadingRound();
    if (message.m_nMsgType != NET_SUC_FRIEND_SEARCH) return;
    updateSearchPlayerCnt();
    updateplayerList();
}

void FriendSearchScene::updateSearchPlayerCnt() {
    setCaption(this, "fri_tip_txt",
               formatText("STR_FRIENDS_FRIENDS_SEARCH", protocol().getSearchNumber(),
                          protocol().getSearchMaxNumber()));
}

void FriendSearchScene::updateplayerList() {
    // This is the protocol's own list, trimmed in place. Suppose page 2 arrives twice: 96 rows
    // grow to 192, then to 288, but the second time askedPage_ equals lastHeldPage_ and the list
    // is cut back to 192.
    PlayerList& results = protocol().getSearchPlayerList();
    // Any message ends the wait, so a slow page may have been asked for twice.
    if (askedPage_ != kFirstPage && askedPage_ == lastHeldPage_)
        results.erase(results.begin() + std::min(heldCount_, results.size()), results.end());
    // A page without rows does not count as held, so a later turn may ask for it again.
    if (results.size() > heldCount_) lastHeldPage_ = askedPage_;
    if (askedPage_ == kFirstPage) {
        // Whatever came before this reply answered a search of an earlier visit.
        results.erase(results.begin(), results.begin() + std::min(heldCount_, results.size()));
        // drawMore() goes on from the drawn count, so a first page needs an empty grid.
        grid().clear();
        TrackSystem::getInstancd()->setFindPlayerPlace(FindPlayerPlace::Search);
        track(Behavior::SearchPlayer, {{BehaviorParam::SearchResult, tracking::SearchResult::Answered},
                                       {BehaviorParam::SearchedNumber, protocol().getSearchNumber()}});
    }
    heldCount_ = results.size();
    grid().drawMore(results);
}
