// The profile's first tab: who the user is, and the editing of head, name, sex and signature.

#include <algorithm>

#include "Classes/Bridges/TalkingDataDelegate.h"
#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Profile/Own/PersonalInfoScene.h"
#include "Classes/Profile/Own/ProfileTracking.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Classes/Public/Screen/Captions.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Classes/Public/Tools/ExpandTouchArea.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/Utf8.h"
#include "Platform/Widgets/Bars.h"
#include "Platform/Widgets/CheckBox.h"

using namespace platform;
using tracking::NameResult;

namespace {

// Bytes of UTF-8.
constexpr std::size_t kShortestName = 4;
// Both limits are inclusive: names of 4 and of 16 bytes pass unchanged.
constexpr std::size_t kLongestName = 16;
constexpr std::size_t kLongestSignature = 120;

constexpr float kHeadScale = 0.92f;
// The head lies under the ring, whose picture then covers the head's edge.
constexpr int kHeadZ = 2;
constexpr int kHeadRingZ = 3;

constexpr const char* kNameField = "tf_playerName";
constexpr const char* kSignatureField = "tf_signature";

struct SexChoice {
    Sex sex;
    const char* box;
    const char* caption;
    const char* captionKey;
};

// The one table behind the captions, the touch areas, the ticks and the lookup of a tapped box by
// its name. A further choice needs only an entry here and its nodes in the layout.
constexpr SexChoice kSexChoices[]{
    {Sex::Male, "CheckBox_male", "bmp_maleText", "STR_INFORMATION_PERSONAL_MALE"},
    {Sex::Female, "CheckBox_female", "bmp_femaleText", "STR_INFORMATION_PERSONAL_FEMALE"},
};

UserInfo& user() {
    return *UserInfo::getInstance();
}

void showLevel(const Node* tab) {
    setCaptionAndShift(tab, "bmp_playerLvText", textOf("STR_INFORMATION_PERSONAL_LV"), {"bmp_playerLv"});
    setCaption(tab, "bmp_playerLv", std::to_string(user().getLv()));

    const std::int64_t experience = user().getCurExp();
    const std::int64_t needed = user().getMaxExp();
    // Whole percent, rounded down. The multiplication comes first, since dividing first would give
    // 0 until the level is full: 150 of 400 gives 15000 / 400 = 37. A needed value of 0 shows an
    // empty bar instead of dividing by zero.
    const std::int64_t percent = needed == 0 ? 0 : experience * 100 / needed;
    tab->find<ProgressBar>("PersonalInfo_sence_jindu02/LoadingBar1")->setPercent(static_cast<float>(percent));
    setCaption(tab, "bmp_playerCurExp", std::to_string(experience));
    setCaption(tab, "bmp_playerMaxExp", std::to_string(needed));
}

void showIdentity(const Node* tab) {
    setCaptionAndShift(tab, "bmp_playerIDText", textOf("STR_INFORMATION_PERSONAL_ID"), {"bmp_playerID"});
    setCaption(tab, "bmp_playerID", std::to_string(user().getUserId()));

    setCaptionAndShift(tab, "bmp_playerNameText", textOf("STR_INFORMATION_PERSONAL_NAME"),
                       {"PersonalInfo_sence_name", "bt_playerName"});
    setCaption(tab, kNameField, user().getName());

    const std::string& address = user().getAddersss();
    setCaptionAndShift(tab, "bmp_addressText", textOf("STR_INFORMATION_PERSONAL_ADDRESS"), {"bmp_address"});
    setCaption(tab, "bmp_address",
               address.empty() ? textOf("STR_INFORMATION_PERSONAL_ADDRESS_NULL") : address);

    setCaption(tab, "bmp_Signature", textOf("STR_INFORMATION_PERSONAL_SIGNATURE"));
    setCaption(tab, kSignatureField, user().getSignature());
}

void complainOfName(const char* textKey, NameResult result) {
    TipsBox::CallTips(TipsBoxType::Ok, "", textKey);
    trackProfile(result);
}

}  // namespace

// Wires what stays the same for the life of the tab; the values come from
// updatePersonalInfoLayer(). The lambdas hold plain pointers to the fields, which belong to the
// same tab as the buttons.
void PersonalInfoScene::wireInfoTab() {
    const Node* tab = visit_.tabs[kInfo];
    auto* name = tab->find<TextField>(kNameField);
    auto* signature = tab->find<TextField>(kSignatureField);
    wireField(name, std::bind_front(&PersonalInfoScene::submitName, this));
    wireField(signature, std::bind_front(&PersonalInfoScene::submitSignature, this));
    tab->find<Widget>("bt_playerName")->onTap([name] { name->openKeyboard(); });
    tab->find<Widget>("bt_Signature")->onTap([signature] { signature->openKeyboard(); });

    tab->find<Widget>("head_node/bt_headCircle")->onTap([this] { pickPicture(UploadKind::Head); });
    tab->find<Widget>("bt_binding")->onTap([this] {
        TipsBox::CallTips(TipsBoxType::YesNo, "", "STR_PERSONAL_BINDIN", [this] { popBindIdUI(true); });
    });

    for (const SexChoice& choice : kSexChoices) {
        // The caption must be set before the touch area is made, because enlargeTouchArea()
        // measures the caption and the box where they stand then.
        setCaptionAndShift(tab, choice.caption, textOf(choice.captionKey), {choice.box});
        enlargeTouchArea(choice.box, choice.caption);
    }
}

// Writes the stored user data into the tab. It also overwrites the name and signature fields, so
// text that was typed but not submitted is lost.
void PersonalInfoScene::updatePersonalInfoLayer() {
    Node* tab = visit_.tabs[kInfo];
    tab->setVisible(visit_.currentTab == kInfo);
    placeHead(tab->find("bt_headCircle"), "ClippingNode", false);
    showLevel(tab);
    showIdentity(tab);
    showSex();
    setCaption(tab, "bmp_playerChip", localTools::itoStr(user().getChipCnt()));
    setCaption(tab, "bmp_diamond", localTools::itoStr(user().getDiamond()));
    updateUpLoadPicCnt();
    // Binding is offered only to a user who has no account name and is not bound yet.
    tab->find("bt_binding")->setVisible(user().getAccount().empty() && !user().getIsBind());
}

// ---- The head

// Puts the user's head under the ring, in place of an earlier one.
void PersonalInfoScene::placeHead(Node* ring, const std::string& name, bool forceReload) {
    const auto head = SpriteUrlNode::create(user().getHeadIconName(), user().getHeadUrl(), forceReload,
                                            SpriteUrlNodeKind::RoundHead);
    head->setScale(kHeadScale);
    head->setPosition(ring->position());
    ring->setZ(kHeadRingZ);
    // Removing by name before adding keeps a single head under the ring however often this runs.
    // The name must therefore be the same at each call for the same ring.
    ring->parent()->removeChildByName(name);
    ring->parent()->addChild(head, kHeadZ, name);
}

// The picture cache drops the old texture when it stores the new file.
void PersonalInfoScene::updateHead() {
    placeHead(visit_.tabs[kInfo]->find("bt_headCircle"), "ClippingNode", true);
    placeHead(visit_.tabs[kStatistics]->find("sta_sprHead"), "Myhead", true);
}

// ---- The sex

void PersonalInfoScene::showSex() {
    // Works the boxes as a pair: each is set from the stored sex, so at most one is ticked, and
    // none if the sex matches neither entry.
    for (const SexChoice& choice : kSexChoices) {
        visit_.tabs[kInfo]->find<CheckBox>(choice.box)->setSelected(user().getSex() == choice.sex);
    }
}

// Makes a check box and the caption to its left one target.
void PersonalInfoScene::enlargeTouchArea(std::string_view boxName, std::string_view captionName) {
    // The Ref keeps the box alive between removeFromParent() and addObj(), when no parent holds
    // it.
    const Ref<Widget> box = visit_.tabs[kInfo]->find<Widget>(boxName);
    const Node* caption = visit_.tabs[kInfo]->find(captionName);
    const float left = caption->boxInParent().left();
    // The area runs from the caption's left edge to the box's right edge and is as high as the
    // taller of the two. A caption starting at 100 and a box ending at 220 give a width of 120,
    // centred at 160.
    const Size size{box->boxInParent().right() - left, std::max(box->size().height, caption->size().height)};

    const auto area = ExpandTouchArea::create();
    area->setSize(size);
    area->setPosition({left + size.width / 2, caption->position().y});
    area->setCallBack([this](Node* target) { checkBoxExpand(target); });
    caption->parent()->addChild(area);

    // With the area around it, the box must let touches through, or a tap on the box itself would
    // not reach the area.
    box->setSwallowTouches(false);
    box->removeFromParent();
    // Positions now count from the area's corner. In an area 120 wide a box of 40 is put at 100,
    // so that its right edge stays where it was.
    box->setPosition({size.width - box->size().width / 2, size.height / 2});
    area->addObj(box, true);
}

void PersonalInfoScene::checkBoxExpand(Node* box) {
    // An area on a hidden tab must not change the sex.
    if (!box->isVisibleInTree()) return;
    callBackCheckBoxLisenter(box);
    playSound(kChosenSound);
}

// The new sex is stored before the server agrees, so the former one travels with the edit for
// undoEdit(). A tap on the box already ticked sends nothing, but showSex() still restores its
// tick.
void PersonalInfoScene::callBackCheckBoxLisenter(const Node* box) {
    log("PersonalInfoScene::callBackCheckBoxLisenter %s", box->name().c_str());
    const Sex former = user().getSex();
    for (const SexChoice& choice : kSexChoices) {
        if (box->name() == choice.box) user().setSex(choice.sex);
    }
    showSex();
    if (user().getSex() != former) sendEdit({.subject = Edit::Of::Sex, .formerSex = former});
}

// ---- Name and signature

void PersonalInfoScene::submitName(TextField* field) {
    std::string name = field->text();
    if (name == user().getName()) return;

    if (!localTools::isNumberAndLetter(name)) {
        complainOfName("STR_PERSONAL_NAME_ILLEGAL", NameResult::IllegalCharacter);
        name = user().getName();
    } else if (name.size() < kShortestName) {
        complainOfName("STR_PERSONAL_NAME_SHORT", NameResult::TooShort);
        name = user().getName();
    } else if (name.size() > kLongestName) {
        complainOfName("STR_PERSONAL_NAME_LONG", NameResult::TooLong);
        name.resize(kLongestName);
    }
    field->setText(name);
    // Compares again, because the name may have been reset above, or the cut may have produced the
    // stored name.
    if (name != user().getName()) sendEdit({.subject = Edit::Of::Name, .text = name});
}

void PersonalInfoScene::submitSignature(TextField* field) {
    std::string signature = field->text();
    if (signature.size() > kLongestSignature) {
        TipsBox::CallTips(TipsBoxType::Ok, "", "STR_PERSONAL_SIGNATURE_LONG");
        // Cuts between characters, never inside one. Two ASCII letters followed by three-byte
        // characters keep 39 of these, 119 bytes in all, as the next one would end at byte 122.
        signature = std::string(utf8::firstBytesWhole(signature, kLongestSignature));
    }
    // The request leaves ideographs out, and does not go at all when nothing else is left.
    if (localTools::filterZh(signature) && signature.empty()) signature = user().getSignature();
    field->setText(signature);
    if (signature != user().getSignature()) sendEdit({.subject = Edit::Of::Signature, .text = signature});
}

// ---- Edits on their way

void PersonalInfoScene::sendEdit(Edit edit) {
    visit_.edits.push_back(edit);
    LandProtocol::getInstance()->sendGetPlayerData(
        user().getUserId(), PlayerDataFunc::Update,
        edit.subject == Edit::Of::Sex ? user().getSex() : Sex::NotSet,
        edit.subject == Edit::Of::Name ? edit.text : "",
        edit.subject == Edit::Of::Signature ? edit.text : "");
}

// Takes the oldest edit, or the oldest of the given subject, and leaves the others in their order.
// With a name and then a sex waiting, asking for the sex leaves the name at the front. Gives
// nothing if there is no match.
std::optional<PersonalInfoScene::Edit> PersonalInfoScene::takeEdit(std::optional<Edit::Of> subject) {
    auto& edits = visit_.edits;
    const auto found = subject ? std::ranges::find(edits, *subject, &Edit::subject) : edits.begin();
    if (found == edits.end()) return std::nullopt;
    // Copied before the erase, which ends the life of the element.
    const Edit edit = *found;
    edits.erase(found);
    return edit;
}

void PersonalInfoScene::reportSex() {
    TalkingDataDelegate::setSex(static_cast<int>(user().getSex()));
    trackProfile(tracking::ProfileAction::ChangeSex);
}

// Replies come in the order of the requests.
void PersonalInfoScene::acceptEdit() {
    const std::optional<Edit> edit = takeEdit();
    // A reply with no waiting edit changes nothing.
    if (!edit) return;
    switch (edit->subject) {
        case Edit::Of::Name: user().setName(edit->text); return trackProfile(NameResult::Success);
        case Edit::Of::Signature:
            user().setSignature(edit->text);
            return trackProfile(tracking::ProfileAction::ChangeSignature);
        // The sex was already stored when the box was tapped, so only the reporting remains.
        case Edit::Of::Sex: return reportSex();
    }
}

// Only a sex update brings a new head picture.
void PersonalInfoScene::acceptSexWithHead() {
    // The result is not needed, but the edit must leave the queue, or a later reply would be
    // matched with it.
    takeEdit(Edit::Of::Sex);
    reportSex();
    updateHead();
}

// Puts the stored value back on the screen. Name and signature were never stored, so UserInfo
// still has the former text; the sex was, and is first reset from the edit. Without a subject the
// oldest edit is undone.
void PersonalInfoScene::undoEdit(std::optional<Edit::Of> subject) {
    const std::optional<Edit> edit = takeEdit(subject);
    if (!edit) return;
    const Node* tab = visit_.tabs[kInfo];
    switch (edit->subject) {
        case Edit::Of::Name: return setCaption(tab, kNameField, user().getName());
        case Edit::Of::Signature: return setCaption(tab, kSignatureField, user().getSignature());
        case Edit::Of::Sex: user().setSex(edit->formerSex); return showSex();
    }
}
