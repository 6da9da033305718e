/*
 * Builds the common part of the two head screens and passes user input and server messages on to
 * the subclass. Closing the keyboard leads through the word checks to search(), tapping a head
 * opens the player card, and messages reach the card before HandleMsg(). The grid exists only
 * between onEnter() and onExit(), so subclasses call the base's onEnter() before their own setup.
 */
#include "Classes/Social/Friends/HeadGridScene.h"

#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/PlayerCard.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/Utf8.h"
#include "Platform/Widgets/TextField.h"

using namespace platform;

namespace {

// Characters.
constexpr std::size_t kShortestWord = 4;
constexpr std::size_t kLongestWord = 16;

struct WordFault {
    const char* textKey;
    tracking::SearchResult result;
};

// Null when the word is fit. Length is counted in characters, 4 to 16 inclusive, and tested first,
// so a word of three signs is reported as too short, not as illegal.
std::optional<WordFault> faultOf(const std::string& word) {
    using enum tracking::SearchResult;
    const std::size_t length = utf8::length(word);
    if (length < kShortestWord) return WordFault{"STR_PLAYERSEARCH_SHORT", TooShort};
    if (length > kLongestWord) return WordFault{"STR_PLAYERSEARCH_LONG", TooLong};
    if (!localTools::isNumberAndLetter(word)) return WordFault{"STR_PERSONAL_NAME_ILLEGAL", IllegalCharacter};
    return std::nullopt;
}

}  // namespace

void HeadGridScene::onEnter() {
    engine::MsgSystem::getInstance()->Register(this, [this](const localMessage& message) {
        // A message may still come after onExit() has dropped the grid that HandleMsg() draws on.
        if (!isRunningScreen(id_) || !grid_) return;
        if (card_) card_->forward(message);
        HandleMsg(message);
    });
    releasePlayers();  // a reply may have come since the last visit

    addScreenLayout(this, "UI/FriendScene/Friendslayer_bg.csb");
    grid_.emplace(
        addScreenLayout(this, "UI/FriendScene/Friendslayer_touxiang.csb"),
        [this](int index) { openCard(index); }, [this](bool onwards) { onPageTurned(onwards); });
    addScreenLayout(this, "UI/FriendScene/Friendslayer_bt.csb");
    addButtonLisenter();
}

void HeadGridScene::onExit() {
    card_ = nullptr;
    waiting_ = false;
    // The grid points into the layouts, so it goes before removeAllChildren() drops them; the bare
    // card pointer is cleared above for the same reason.
    grid_.reset();
    removeAllChildren();
    releasePlayers();
}

void HeadGridScene::addButtonLisenter() {
    auto* back = find<Button>("bt_fanhui");
    useRoundPressEffect(back, "Public/Public_BackR.png");
    back->onTap([this] {
        screens().ChangeSceneById(backTo_);
        log("====%s", "bt_fanhui");
    });

    // The magnifier lies on the field and lets the touch through to it.
    auto* magnifier = find<Button>("bt_sousuo");
    // It gets no tap handler of its own, as the search starts when the field's keyboard closes.
    magnifier->setSwallowTouches(false);
    useRoundPressEffect(magnifier, "Png/FriendScene/Friends_chazhao0102.png");

    searchField()->onEvent([this](TextField* field, TextField::Event event) {
        if (event == TextField::Event::KeyboardClosed) textfieldLisenter(std::string(field->text()));
        if (id_ == SceneId::Friends) log("search field: %s", field->text().c_str());
    });
}

TextField* HeadGridScene::searchField() const {
    return find<TextField>("tf_search");
}

// The keyboard has closed on this word.
void HeadGridScene::textfieldLisenter(const std::string& word) {
    TrackSystem::getInstancd()->setSearchWord(word);
    const auto fault = faultOf(word);
    if (!fault) return search(word);
    TipsBox::CallTips(TipsBoxType::Ok, "", fault->textKey);
    // A word that passes is tracked later, when FriendSearchScene has its reply.
    track(Behavior::SearchPlayer, {{BehaviorParam::SearchResult, fault->result}});
}

void HeadGridScene::openCard(int index) {
    // During a new search the old heads stay on screen while their list is released, so a head may
    // have no player behind it.
    if (index >= std::ssize(players())) return;
    if (!card_) card_ = PlayerCard::addTo(this, id_);
    if (card_) card_->open(players()[index].getPlayerID(), PlayerCard::Page::Info);
    log("====%s", "head");
}

void HeadGridScene::addLoadingRound() {
    waiting_ = true;
    showBusy(this);
    // Virtual, so the subclass's own controls are disabled along with the magnifier.
    loadingUiStauts(false);
    grid_->hideArrows();
}

void HeadGridScene::removeLoadingRound() {
    waiting_ = false;
    hideBusy(this);
    loadingUiStauts(true);
    grid_->dealArrow();
}

void HeadGridScene::loadingUiStauts(bool enable) {
    find<Widget>("bt_sousuo")->setEnabled(enable);
}
