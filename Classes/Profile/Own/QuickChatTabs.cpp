// The profile's two tabs in which the user prepares phrases and voices for the table's chat panel.

#include <algorithm>

#include "Classes/Client/Records/ChatRecords.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Client/VoiceCache.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/TextSystem/XmlText.h"
#include "Classes/Profile/Own/PersonalInfoScene.h"
#include "Classes/Profile/Own/ProfileTracking.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Speech/SpeechLayer.h"
#include "Classes/Public/Speech/SpeechPlayer.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Classes/TableComponents/Chat/QuickChat.h"
#include "Platform/Base/Log.h"
#include "Platform/Scene/Input.h"
#include "Platform/Storage/Files.h"

using namespace platform;
using tracking::QuickVoiceAction;

namespace {

// Seconds.
constexpr float kHoldToRecordTime = 1;
constexpr float kRedrawAfterRemovalTime = 0.5f;

constexpr int kMsPerSecond = 1000;
// Cuts only the seconds shown on a row; the length used for playback and tracking does not go
// through it.
constexpr int kLongestShownMs = 10000;
constexpr int kSpeechLayerZ = 100;

constexpr const char* kSpeechLayerName = "T_SpeechLayer";
constexpr const char* kHoldTimer = "startRecordVoice";
// The flash's name also serves as the sign that a row is playing: playVoice refuses a row whose
// button still has a child of this name.
constexpr const char* kFlashName = "flash";

// The parts of a voice row.
constexpr const char* kRecordButton = "poVo_bt_moren";
constexpr const char* kPrompt = "poVo_bmp_text";
constexpr const char* kRecordIcon = "poVo_kuaijieyuyin_icon";
constexpr const char* kPen = "poVo_bi";
constexpr const char* kTitleField = "poVo_textfield";
constexpr const char* kPlayButton = "poVo_bt_bofang";
constexpr const char* kDeleteButton = "poVo_bt_shanchu";

XmlText& store() {
    return *XmlText::getInstance();
}

// The store can hold kBlank in place of a text. It must not reach the fields, where the user would
// see it as typed text.
std::string withoutBlank(const std::string& stored) {
    return stored == quick_chat::kBlank ? "" : stored;
}

std::string voiceName(int row) {
    return quickVoiceName(UserInfo::getInstance()->getUserId(), row);
}

// The recorder is handed the bare voiceName, while reading, playing and removing use this full
// path. Both build on voiceName, so a change to the naming belongs there.
std::string voicePath(int row) {
    return files::writablePath() + voiceName(row);
}

// Gives the list a copy of its designed row for every further slot, and numbers them.
void addRows(ListView* list, std::string_view numberName) {
    // The list needs its designed row 0 before this, as the model is taken from it. A further call
    // adds nothing once kSlotCount rows exist, so the tab can be updated again without doubling
    // its rows.
    list->setItemModel(list->item(0));
    while (list->itemCount() < quick_chat::kSlotCount) list->addModelCopy();
    for (int row = 0; row < list->itemCount(); ++row)
        setCaption(list->item(row), numberName, std::to_string(row + 1));
}

}  // namespace

// ---- Phrases

void PersonalInfoScene::updateQuickChatLayer() {
    auto* list = visit_.tabs[kQuickChat]->find<ListView>("chat_ListView");
    addRows(list, "chat_meihuaText");
    for (int row = 0; row < list->itemCount(); ++row) {
        auto* field = list->item(row)->find<TextField>("chat_kuaijiewenzi/chat_textfield");
        field->setTag(row);
        field->setText(withoutBlank(quick_chat::phraseOrDefault(row)));
        wireField(field, [row](TextField* phrase) {
            // The phrase is stored under its row's key, while tracking gets only its length, not
            // the text.
            store().setValueForKeyFromWriteDir(quick_chat::phraseKey(row), phrase->text());
            track(Behavior::EditQuickWord, {{BehaviorParam::TextLength, static_cast<int>(phrase->length())}});
        });
        list->item(row)->find<Widget>("chat_bt_pen")->onTap([field] { field->openKeyboard(); });
    }
    updateArrow(kQuickChat);
}

// ---- The rows of voices

void PersonalInfoScene::updatePopVoiceLayer() {
    addRows(visit_.tabs[kQuickVoice]->find<ListView>("poVo_ListView"), "poVo_bmp_title");
    for (int row = 0; row < quick_chat::kSlotCount; ++row) {
        wireVoiceRow(row);
        const std::string title = withoutBlank(store().getStringFromWriteDir(quick_chat::voiceKey(row)));
        // upDateListViewItem has to run first, because it empties the title and brings the prompt
        // back. The stored title then goes in and the prompt is hidden again. A title whose voice
        // file is gone or unreadable is not shown.
        if (upDateListViewItem(row) && !title.empty()) {
            clickVoiceFieldUpdate(row);
            setCaption(voiceRow(row), kTitleField, title);
        }
    }
    updateArrow(kQuickVoice);
}

Widget* PersonalInfoScene::voiceRow(int row) const {
    return visit_.tabs[kQuickVoice]->find<ListView>("poVo_ListView")->item(row);
}

void PersonalInfoScene::wireVoiceRow(int row) {
    Widget* item = voiceRow(row);
    item->setTag(row);
    item->find<Widget>(kRecordButton)->onTouch(std::bind_front(&PersonalInfoScene::onRecordTouch, this, row));
    item->find<TextField>(kTitleField)->onEvent(std::bind_front(&PersonalInfoScene::onTitleEvent, this, row));
    item->find<Widget>(kPlayButton)->onTap([this, row] { playVoice(row); });
    item->find<Widget>(kDeleteButton)->onTap([this, row] { askToRemoveVoice(row); });
}

// Gives the voice's length in milliseconds rather than a yes or no. A file that can't be read and
// a length below zero both give 0, so callers take "more than 0" as "there is a voice".
int PersonalInfoScene::isVoiceFileExist(int row) {
    const auto voice = readQuickVoice(voicePath(row));
    return voice ? std::max(voice->durationMs, 0) : 0;
}

// A voice is shown as untitled.
bool PersonalInfoScene::upDateListViewItem(int row) {
    const Widget* item = voiceRow(row);
    const int durationMs = isVoiceFileExist(row);
    const bool hasVoice = durationMs > 0;

    // A row is either recordable or playable. With a voice in place the record button is off, so a
    // new recording needs the old one removed first.
    item->find<Widget>(kRecordButton)->setEnabled(!hasVoice);
    item->find(kRecordIcon)->setVisible(!hasVoice);
    for (const char* part : {kPen, kTitleField, kPlayButton, kDeleteButton})
        item->find(part)->setVisible(hasVoice);
    item->find(kPrompt)->setVisible(true);
    setCaption(item, kPrompt,
               textOf(hasVoice ? "STR_INFORMATION_QUICKCHAT_VOICE_ENTERTITLE"
                               : "STR_INFORMATION_QUICKCHAT_VOICE_DEFAULT"));
    // The title is emptied on every redraw; a caller that has one to show must set it after this
    // call.
    setCaption(item, kTitleField, "");
    // Whole seconds, rounded down and capped: 2900 ms shows as 2', 14000 ms is cut to 10000 and
    // shows as 10', and a row without a voice shows 0'.
    setCaption(item, "poVo_txt_time", format("%d'", std::min(durationMs, kLongestShownMs) / kMsPerSecond));
    return hasVoice;
}

// Changes the look of the row only. upDateListViewItem, called when the recording ends, puts the
// prompt and icon back to match the file.
void PersonalInfoScene::clickVoiceButtonUpdate(int row) {
    setCaption(voiceRow(row), kPrompt, textOf("STR_INFORMATION_QUICKCHAT_VOICE_RECORDING"));
    voiceRow(row)->find(kRecordIcon)->setVisible(false);
}

// Clears the way for the title.
void PersonalInfoScene::clickVoiceFieldUpdate(int row) {
    for (const char* part : {kPrompt, kRecordIcon, kPen}) voiceRow(row)->find(part)->setVisible(false);
}

// ---- Recording

void PersonalInfoScene::onRecordTouch(int row, Widget* button, TouchPhase phase) {
    if (phase == TouchPhase::Began) {
        // While a voice is playing no timer is started, so holding the button does nothing.
        if (!SpeechPlayer::getInstance()->IsPlaying())
            button->scheduleOnce(kHoldTimer, kHoldToRecordTime, [this, row] { startRecordVoice(row); });
    } else if (phase != TouchPhase::Moved) {
        // The finger was lifted or the touch cancelled. Lifted after 0.6 s, the timer dies before
        // it fires and StopSpeech finds no overlay; lifted after 3 s, the timer has long fired and
        // StopSpeech ends the recording.
        button->unschedule(kHoldTimer);
        StopSpeech(row);
    } else if (!button->isHighlighted()) {
        button->unschedule(kHoldTimer);  // the finger is scrolling the list
    }
}

void PersonalInfoScene::startRecordVoice(int row) {
    // One overlay at a time: if one is open, or a new one can't be created, the touch is cancelled
    // and the row keeps its look.
    const auto overlay = childByName(kSpeechLayerName) ? nullptr : SpeechLayer::create(kWholeTable);
    if (!overlay) return Input::get().cancelTouch();
    clickVoiceButtonUpdate(row);
    overlay->setNameAndFunc(voiceName(row), [this, row] { onRecordingEnded(row); });
    // StopSpeech finds the overlay by this name, and so does the check above that refuses a second
    // one.
    addChild(overlay, kSpeechLayerZ, kSpeechLayerName);
}

void PersonalInfoScene::StopSpeech(int row) {
    if (auto* overlay = childByName<SpeechLayer>(kSpeechLayerName))
        overlay->HideSpeechLayerSaveForData(voiceName(row), [this, row] { onRecordingEnded(row); });
}

// The chat panel offers a voice only when its key is in the store.
void PersonalInfoScene::onRecordingEnded(int row) {
    // The redraw reads the file back, so a recording that left nothing usable returns the row to
    // its default prompt and writes no key. The title follows later, through onTitleEvent.
    if (upDateListViewItem(row)) store().setValueForKeyFromWriteDir(quick_chat::voiceKey(row), "");
}

// ---- Titling, playing and removing

void PersonalInfoScene::onTitleEvent(int row, TextField* field, TextField::Event event) {
    using enum TextField::Event;
    textFieldListenter(field, event);
    if (event == KeyboardOpened) clickVoiceFieldUpdate(row);
    if (event == TextDeleted && field->text().empty()) field->closeKeyboard();
    if (event != KeyboardClosed) return;

    const int durationMs = isVoiceFileExist(row);
    // The file is checked again before the write: a key without a voice would make the chat panel
    // offer a voice that isn't there.
    if (durationMs > 0) store().setValueForKeyFromWriteDir(quick_chat::voiceKey(row), field->text());
    if (field->text().empty()) {
        // Opening the keyboard hid the prompt and the pen. With no title to take their place, a
        // full redraw brings them back.
        upDateListViewItem(row);
    } else {
        trackProfile(QuickVoiceAction::EditTitle, durationMs);
    }
}

void PersonalInfoScene::playVoice(int row) {
    SpeechPlayer* player = SpeechPlayer::getInstance();
    Node* button = voiceRow(row)->find(kPlayButton);
    // The flash is checked as well as the player, since it is removed by a timer of its own and
    // may still be there when the player has stopped.
    if (player->IsPlaying() || button->childByName(kFlashName)) return;
    if (!player->PlaySQVFlie(UserInfo::getInstance()->getUid(), voicePath(row), SqvPlayType::QuickVoice))
        return;

    const int durationMs = isVoiceFileExist(row);
    trackProfile(QuickVoiceAction::Replay, durationMs);
    const auto flash = loadLayout("Animation/SoundFalsh.csb");
    // Without the animation the voice still plays and is already tracked; only the flash and its
    // timer are left out.
    if (!flash) return;
    flash->setPosition(button->size().center());
    flash->loop();
    button->addChild(flash, 0, kFlashName);

    Node* icon = button->find("sprbofanganniu2");
    icon->setVisible(false);
    // The cast comes before the division to keep the fraction: 3500 ms gives 3.5 s, where whole
    // numbers would end the flash at 3 s.
    button->scheduleOnce("bofangTimeKey", static_cast<float>(plausibleVoiceMs(durationMs)) / kMsPerSecond,
                         [button, icon] {
                             button->removeChildByName(kFlashName);
                             icon->setVisible(true);
                         });
}

void PersonalInfoScene::askToRemoveVoice(int row) {
    TipsBox::CallTips(TipsBoxType::YesNo, "", "STR_PERSONAL_QUICKVOICE_DEL",
                      [this, row] { removeVoice(row); });
}

void PersonalInfoScene::removeVoice(int row) {
    // Read before the file goes, because the tracking at the end needs the length and would get 0
    // afterwards.
    const int durationMs = isVoiceFileExist(row);
    // If the file can't be removed, the key and the row stay as they are and nothing is tracked,
    // so store and file still agree.
    if (!files::removeFile(voicePath(row))) return;
    store().delNodeForKeyWriteDir(quick_chat::voiceKey(row));
    // Until this timer fires the row keeps the look of a recorded voice, although its file and key
    // are gone.
    voiceRow(row)->scheduleOnce("scheduleDelVoiceFileUpdate", kRedrawAfterRemovalTime,
                                [this, row] { upDateListViewItem(row); });
    trackProfile(QuickVoiceAction::Delete, durationMs);
}
