// What the chat panel offers, and how each offer is sent.

#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/TextSystem/XmlText.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Public/Speech/SpeechPlayer.h"
#include "Classes/Public/Speech/VoiceChat.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Classes/TableComponents/Chat/Expressions.h"
#include "Classes/TableComponents/Chat/QuickChat.h"
#include "Classes/TableComponents/Chat/SnsLayer.h"
#include "Classes/TableComponents/CurrentRoom.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Storage/Files.h"
#include "Platform/Widgets/ListView.h"
#include "Platform/Widgets/TextField.h"

using namespace platform;
using namespace table;

namespace {

constexpr int kGridColumns = 4;
// The division cuts, so kExpressionCount has to be a multiple of kGridColumns; a remainder would
// land in a row below the panel.
constexpr int kGridRows = kExpressionCount / kGridColumns;
constexpr float kGridPictureScale = 0.8f;
constexpr float kCaptionSize = 18;
constexpr int kCaptionZ = 100;

// The values of RoomChatSendInfo::isQuickTxt.
constexpr int kQuickPhrase = 0;
constexpr int kTypedText = 1;

// The message is taken by value and its receiver overwritten, so callers leave playerID unset.
void sendToTable(LocalMsgType command, RoomChatSendInfo message) {
    message.playerID = kWholeTable;
    protocol().HandleMsg(command, message);
}

std::string storedText(const std::string& key) {
    return XmlText::getInstance()->getStringFromWriteDir(key);
}

}  // namespace

void SnsLayer::initEXP() {
    Node* grid = selection_.widget->childByName("ExpPanel");
    const Size cellSize{grid->size().width / kGridColumns, grid->size().height / kGridRows};
    for (int index = 0; index < kExpressionCount; ++index) {
        const int id = kFirstExpression + index;
        const auto cell = make<Panel>();
        cell->setSize(cellSize);
        cell->setAnchor(kAnchorTopLeft);
        // y grows upwards, so rows are counted down from the top edge. Index 5 lies in column 1
        // and row 1: one cell width to the right and one cell height down. The integer division
        // has to come before the multiplication, as it does here, or the rows would not line up.
        cell->setPosition({index % kGridColumns * cellSize.width,
                           grid->size().height - index / kGridColumns * cellSize.height});
        // A missing picture leaves an empty cell that can still be tapped, and the cells after it
        // keep their places.
        if (const auto picture = Sprite::create(expressionPicture(id))) {
            picture->setScale(kGridPictureScale);
            picture->setPosition(cellSize.center());
            cell->addChild(picture);
        }
        onTapAtRest(cell, [this, id] { EXP_Touch(id); });
        grid->addChild(cell, 0, id);
    }
}

void SnsLayer::initQW() {
    ListView* list = prepareChoices("QWListView");
    for (int slot = 0; slot < quick_chat::kSlotCount; ++slot) {
        const std::string phrase = storedText(quick_chat::phraseKey(slot));
        // A blank phrase gets no row, as there would be nothing to send. The handler holds its own
        // copy, since the local string ends with this pass of the loop.
        if (!phrase.empty() && phrase != quick_chat::kBlank)
            addChoice(list, phrase, [this, phrase] { QW_Touch(phrase); });
    }
    list->jumpToStart();
}

void SnsLayer::initQV() {
    ListView* list = prepareChoices("QVListView");
    for (int slot = 0; slot < quick_chat::kSlotCount; ++slot) {
        std::string title = storedText(quick_chat::voiceKey(slot));
        // Unlike a blank phrase, a blank title keeps its row under a substitute caption, because
        // the row sends by slot number and not by its text. An empty title gets no row.
        if (title == quick_chat::kBlank) title = textOf("STR_CHAT_QUICKVOICE_NOTITLE");
        if (!title.empty()) addChoice(list, title, [this, slot] { QV_Touch(slot); })->setTag(slot);
    }
    list->jumpToStart();
}

// Prepares a list for addChoice: it takes the model row out of the list, then empties it. The
// scroll handler passes the list along because the two lists share ShowSelectPanel.
ListView* SnsLayer::prepareChoices(const char* listName) {
    auto* list = selection_.widget->childByName<ListView>(listName);
    list->onScroll([this, list](ScrollView*, ScrollEvent event) { ShowSelectPanel(list, event); });
    list->setItemModel(list->childByName<Widget>("Panel"));
    list->removeAllItems();
    return list;
}

Widget* SnsLayer::addChoice(ListView* list, const std::string& caption, std::function<void()> handler) {
    Widget* entry = list->addModelCopy();
    entry->setName(caption);
    onTapAtRest(entry, std::move(handler));

    const Node* info = entry->childByName("Info");
    const auto label = Label::create(caption, {.size = kCaptionSize, .maxWidth = info->size().width});
    // A caption 50 high in an Info box of 30 makes the row 20 higher. The list is then laid out
    // again, as its rows no longer have one height.
    if (const float extra = label->size().height - info->size().height; extra > 0) {
        growEntry(*entry, extra);
        list->refresh();
    }
    // Measured after growEntry, which moves Info; a box taken earlier would leave the caption
    // below the middle of a grown row.
    const Rect room = info->boxInParent();
    label->setAnchor(kAnchorLeft);
    label->setPosition({room.left(), room.center().y});
    entry->addChild(label, kCaptionZ, "Caption");
    return entry;
}

// The touch handlers call this first and stop when it gives true. By then the panel is already
// closing and the user has been told why.
bool SnsLayer::refusesStandingUser() {
    if (userSitsInRoom()) return false;
    HideLayer();
    TipsBox::CallTipsTop(TipsBoxType::TimedToast, textOf("STR_ITEM_CHAT_STAND"));
    return true;
}

void SnsLayer::EXP_Touch(int expression) {
    if (refusesStandingUser()) return;
    sendToTable(NET_REQ_R_CHAT_FACE, {.type = RoomChatType::Face, .face = expression});
    HideLayer();
}

void SnsLayer::QW_Touch(const std::string& phrase) {
    if (refusesStandingUser()) return;
    sendToTable(NET_REQ_R_CHAT_QUICK_TEXT,
                {.type = RoomChatType::Text, .msg = phrase, .isQuickTxt = kQuickPhrase});
    HideLayer();
}

void SnsLayer::QV_Touch(int slot) {
    // While something is playing the tap is dropped and the panel stays open, so the user can try
    // again.
    if (refusesStandingUser() || SpeechPlayer::getInstance()->IsPlaying()) return;
    const auto voice =
        readQuickVoice(files::writablePath() + quickVoiceName(UserInfo::getInstance()->getUserId(), slot));
    // A slot whose recording cannot be read or holds no frames sends nothing, yet the panel closes
    // all the same.
    if (voice && !voice->frames.empty()) sendVoice(*voice, kWholeTable, tracking::VoiceKind::Quick);
    HideLayer();
}

void SnsLayer::B_Enter() {
    if (refusesStandingUser()) return;
    log("getStringLength() = %d", static_cast<int>(input_->length()));
    std::string text = input_->text();
    // An empty field leaves the panel open. A text that turns out blank after the filter is not
    // sent, but it does close the panel, which also clears the field.
    if (text.empty()) return;
    // Runs before the blank check, so that the check judges the text in the form in which it would
    // be sent.
    localTools::filterZh(text);
    if (!localTools::isAllBlank(text)) {
        sendToTable(NET_REQ_R_CHAT_TEXT, {.type = RoomChatType::Text, .msg = text, .isQuickTxt = kTypedText});
    }
    HideLayer();
}
