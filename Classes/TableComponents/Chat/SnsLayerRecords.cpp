// The chat panel's record of messages.

#include <algorithm>
#include <cmath>

#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Classes/Public/Screen/Lists.h"
#include "Classes/Public/Speech/SpeechPlayer.h"
#include "Classes/Public/Speech/VoiceChat.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Classes/Public/Tools/TimerNode.h"
#include "Classes/TableComponents/Chat/Expressions.h"
#include "Classes/TableComponents/Chat/SnsLayer.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/Utf8.h"
#include "Platform/Layout/Layout.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Render/ThaiText.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

constexpr int kKeptWhileHidden = 30;
// Far more than anyone reads back, so that a flood of messages cannot grow the record without end.
constexpr int kKeptWhileShown = 200;
// More than the longest text needs, wrapped, in the widest letters, and far less than the panel shows.
constexpr int kMostTextLines = 8;
constexpr int kEntriesInView = 7;
constexpr float kFollowTime = 0.1f;  // seconds

// Shares of an entry's width
constexpr float kOwnHeadPlace = 0.93f;
constexpr float kOthersHeadPlace = 0.07f;
constexpr float kWidestText = 0.75f;

// Points
constexpr float kTextSize = 18;
constexpr float kTextMargins = 38;
constexpr float kTextPadding = 24;  // above and below a text that makes its bubble taller
constexpr float kOwnTextStart = 15;
constexpr float kOthersTextStart = 23;

// Brings a head picture of side kHeadSide to 72.5 points.
constexpr float kHeadScale = 72.5f / SpriteUrlNode::kHeadSide;
constexpr int kHeadFrameZ = 10;
constexpr float kExpressionScale = 0.6f;
constexpr Vec3 kMirrored{0, 180, 0};
constexpr int kReplayLingerMs = 150;
constexpr const char* kReplayTimerName = "TimerNode";

bool isOwn(const RoomChatRecInfo& message) {
    return message.uid == UserInfo::getInstance()->getUid();
}

// The bubble is named after its file and tagged with its sender.
void replay(Widget& bubble, Layout& waves) {
    auto* player = SpeechPlayer::getInstance();
    // A timer still hanging on the bubble counts as a replay in progress, even if the player is
    // already silent.
    if (player->IsPlaying() || bubble.childByName(kReplayTimerName))
        return TipsBox::CallTipsTop(TipsBoxType::TimedToast, textOf("STR_PERSONAL_QUICKVOICE_PLAY"));
    // Read before anything starts, so that a voice that cannot be read leaves the waves at rest
    // and adds no timer.
    const auto voice = readTableVoice(tableVoicePath(bubble.name()));
    if (!voice) return;

    const int durationMs = plausibleVoiceMs(voice->durationMs);
    waves.loop();
    // The timer and the waves are both children of the bubble, which is why the callback can hold
    // the waves by reference.
    bubble.addChild(TimerNode::createTimer(TimerNode::kMillisecondsDown, durationMs + kReplayLingerMs,
                                           [&waves] { waves.standAt(0); }),
                    0, kReplayTimerName);
    player->PlaySQVFlie(bubble.tag(), bubble.name(), SqvPlayType::Replay);
    trackVoiceChat(tracking::VoiceKind::Replay, durationMs);
}

// Of the letters of the text, the place that a break before the letter at `place` moves to: the start of
// the Thai word around it.
std::size_t startOfWordAt(const std::string& text, std::size_t place) {
    const std::u32string letters = utf8::decode(text);
    // A break at either end of the text, or one without Thai letters on both sides, stays where it
    // is.
    if (place == 0 || place >= letters.size() || !thai::isThai(letters[place - 1]) ||
        !thai::isThai(letters[place]))
        return place;
    const std::vector<std::size_t> starts = thai::wordStarts(letters);
    // Finds the last word start that is not after the place. With starts 0, 4 and 9, place 6 moves
    // back to 4, and place 4 stays because it begins a word already.
    const auto after = std::ranges::upper_bound(starts, place);
    return after == starts.begin() ? place : *std::prev(after);
}

}  // namespace

void SnsLayer::initMsg() {
    messages_ = record_.widget->childByName<ListView>("ListView");
    messages_->onScroll([this](ScrollView*, ScrollEvent event) { ShowMsgListEvent(event); });
    // The model is a child of the list itself, so it is taken before the list is emptied.
    messages_->setItemModel(messages_->childByName<Widget>("Panel"));
    messages_->removeAllItems();
}

Ref<SpriteUrlNode> SnsLayer::createIcon(int /*uid*/, const std::string& url) {
    return SpriteUrlNode::create("", url, false, SpriteUrlNodeKind::RoundHead);
}

// Starts a row in the record. The row model holds a bubble for either side; the one that does not
// fit the sender is hidden and the other returned. The caller fills that bubble and then calls
// finishEntry, which lays out, trims and scrolls the list.
Widget* SnsLayer::addEntry(const RoomChatRecInfo& message) {
    record_.widget->childByName("NoMessages")->setVisible(false);
    Widget* entry = messages_->addModelCopy();
    const bool own = isOwn(message);
    // In an entry 400 wide, the user's own head sits at x 372 and another player's at x 28.
    const Vec2 headPlace{entry->size().width * (own ? kOwnHeadPlace : kOthersHeadPlace),
                         entry->size().height / 2};

    const auto head = createIcon(message.uid, message.imgUrl);
    head->setScale(kHeadScale);
    head->setPosition(headPlace);
    entry->addChild(head);
    if (const auto frame = Sprite::create("Public/Public_txz.png")) {
        frame->setPosition(headPlace);
        entry->addChild(frame, kHeadFrameZ);
    }
    entry->childByName(own ? "NotSelf" : "Self")->setVisible(false);
    return entry->childByName<Widget>(own ? "Self" : "NotSelf");
}

void SnsLayer::finishEntry() {
    // Rows may have grown since they were added, so the list is laid out anew before MoveMsgItem
    // measures what is hidden.
    messages_->refresh();
    // The limit is applied as messages arrive, with the oldest going first. A record that grew to
    // 200 while shown is cut to 30 by the first message after the panel is hidden.
    const int kept = mIsShow ? kKeptWhileShown : kKeptWhileHidden;
    while (messages_->itemCount() > kept) messages_->removeItem(0);
    if (mIsShow) MoveMsgItem();
}

void SnsLayer::createMsgEXP_Item(const RoomChatRecInfo& message) {
    Widget* bubble = addEntry(message);
    // An expression has no bubble around it. The bubble just lends its position, and the picture
    // hangs on the entry, since a child of the hidden bubble would not be seen. A face that is no
    // known expression leaves a row with the head alone.
    bubble->setVisible(false);
    if (const auto picture =
            isExpression(message.face) ? Sprite::create(expressionPicture(message.face)) : nullptr) {
        // Moves the picture away from the head and towards the middle of the row: left for the
        // user's own, right for another player's.
        const float inwards = isOwn(message) ? -bubble->size().height : bubble->size().height;
        picture->setScale(kExpressionScale);
        picture->setPosition(bubble->position() + Vec2{inwards, 0});
        bubble->parent()->addChild(picture, 0, "Expression");
    }
    finishEntry();
}

void SnsLayer::createMsgQW_Item(const RoomChatRecInfo& message) {
    Widget* bubble = addEntry(message);
    bubble->setEnabled(false);
    bubble->childByName("TimerInfo")->setVisible(false);

    const float widest = std::floor(bubble->parent()->size().width * kWidestText);
    const auto label = Label::create(message.msg, kRegularFont, kTextSize);
    // In an entry 400 wide the text may take 300. A text of 120 gives a bubble of 158, and one of
    // 500 a bubble of 338 with wrapped lines.
    bubble->setSize({std::min(label->size().width, widest) + kTextMargins, bubble->size().height});
    if (label->size().width > widest) {
        // A break where the first line ends, for a text without blanks; inside Thai, which has none between
        // its words, where the word that it would cut begins.
        const std::size_t breakAt =
            utf8::firstCharactersWhole(message.msg, startOfWordAt(message.msg, label->lettersWithin(widest)))
                .size();
        // startOfWordAt counts letters but substr counts bytes, so breakAt is the byte size of the
        // prefix. If the prefix is the whole text, there is nothing to break.
        if (breakAt < message.msg.size())
            label->setText(message.msg.substr(0, breakAt) + ' ' + message.msg.substr(breakAt));
        label->set(&TextStyle::maxWidth, widest);
    }
    if (label->lineCount() > kMostTextLines) {
        label->set(&TextStyle::overflow, Overflow::Ellipsis);
        // Scales the measured height down to eight lines: 12 lines that are 240 high get a box of
        // 160.
        label->set(&TextStyle::box, Size{0, kMostTextLines * label->size().height / label->lineCount()});
    }
    // A text 66 high in a bubble of 50 needs 66 + 24 - 50 = 40 more, and row and bubble both grow
    // by that. A text 22 high gives -4 and changes nothing. growEntry moves the bubble within the
    // row but does not resize it, hence the separate setSize.
    const float extra = label->size().height + kTextPadding - bubble->size().height;
    if (extra > 0) {
        growEntry(*bubble->parent(), extra);
        bubble->setSize({bubble->size().width, bubble->size().height + extra});
    }
    label->setAnchor(kAnchorLeft);
    label->setPosition({isOwn(message) ? kOwnTextStart : kOthersTextStart, bubble->size().height / 2});
    bubble->addChild(label, 0, "Message");
    finishEntry();
}

void SnsLayer::createMsgQV_Item(const RoomChatRecInfo& message) {
    Widget* bubble = addEntry(message);
    // Whole seconds, cut and not rounded. A message without a positive time shows 1.
    bubble->childByName<Text>("TimerInfo")
        ->setText(format("%d 's", message.time > 0 ? plausibleVoiceMs(message.time) / 1000 : 1));
    bubble->setName(message.voiceFile);
    bubble->setTag(message.uid);

    // Without the animation the bubble still shows its length, but it gets no tap handler and
    // cannot be replayed.
    if (const auto waves = loadLayout("Animation/SoundFalsh.csb")) {
        waves->setPosition(bubble->size().center());
        if (isOwn(message)) waves->setRotation3D(kMirrored);
        waves->standAt(0);
        bubble->addChild(waves, 0, "flash");
        // Plain pointers will do: the handler belongs to the bubble, and the waves are its child.
        onTapAtRest(bubble, [bubble, waves = waves.get()] { replay(*bubble, *waves); });
    }
    finishEntry();
}

// Follows a new message by at most a seventh of the list's height. In a list 490 high that is 70
// points, or 30 if just 30 are hidden. A user who has scrolled far back is therefore nudged and
// not thrown to the end.
void SnsLayer::MoveMsgItem() {
    const float below = messages_->hiddenAtEnd();
    if (below > 0)
        messages_->scrollBy(std::min(below, messages_->size().height / kEntriesInView), kFollowTime);
}

void SnsLayer::ShowMsgListEvent(ScrollEvent event) {
    if (mIsMoveing) return;
    log("mType = %d", static_cast<int>(event));
    if (event == ScrollEvent::InertiaEnded) snapToRows(messages_, rowStep(messages_));
}
