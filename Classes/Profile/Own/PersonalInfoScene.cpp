/*
 * Builds the profile screen from its layouts at each entry and runs what the tabs share: the tab
 * bar, incoming messages, picture uploads, list arrows and the busy state. onEnter loads and wires
 * the layers, then asks the server for the player's data. After that, taps on the bar go through
 * openTab, while replies go through HandleMsg, which lifts the busy state and passes each one to
 * the tab concerned. kTabs ties a Tab to its layout, button and list. The methods meet in visit_,
 * which loadTab fills with node pointers and onExit empties.
 */
#include "Classes/Profile/Own/PersonalInfoScene.h"

#include "Classes/Bridges/ImagePicker.h"
#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/TextSystem/XmlText.h"
#include "Classes/Profile/Own/ProfileTracking.h"
#include "Classes/Profile/Photos/ImgNode.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/Lists.h"
#include "Classes/TableComponents/Chat/QuickChat.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Picture.h"

using namespace platform;
using tracking::ProfileAction;

namespace {

// Pixels.
constexpr int kHeadSide = 192;
// The side that pickPicture asks of the picker for every kind other than UploadKind::Head.
constexpr int kPhotoSide = 480;

// Compared letter for letter with the code in a refusal, so the spelling has to stay as it is.
constexpr const char* kNameTaken = "STR_PERSONAL_NAME_REPEAK";

constexpr Color kMainTitleColor{62, 1, 16};
constexpr Color kPressedMainTitleColor{255, 220, 159};

// What the shared code needs to know of one tab. An entry that names a list must name both arrows
// too, since updateArrow looks up all three without testing them.
struct TabDesign {
    const char* layout;
    const char* button;
    ProfileAction action;
    // Null for a tab without a scrolling list, as in the statistics entry; wireList then leaves
    // the tab alone.
    const char* list = nullptr;
    const char* arrowToStart = nullptr;
    const char* arrowToEnd = nullptr;
};

// In the order of PersonalInfoScene::Tab.
constexpr TabDesign kTabs[]{
    {"personalInfo_layer", "btn_personalInfo", ProfileAction::Info, "ListView_pic",
     "PersonalInfo_sence_fanye", "PersonalInfo_sence_fanye_Copy"},
    {"itemslist_layer", "btn_itemList", ProfileAction::Items, "ItemScrollView", "item_fanyeUp",
     "item_fanyeDown"},
    {"quickChat_layer", "btn_quickChat", ProfileAction::QuickWords, "chat_ListView", "chat_spr_fanyeUp",
     "chat_spr_fanyeDown"},
    {"popVoice_layer", "btn_quickVoice", ProfileAction::QuickVoices, "poVo_ListView", "poVo_fanyeUp",
     "poVo_fanyedown"},
    {"statisticalData_layer", "btn_statistics", ProfileAction::Statistics},
};

// The name serves twice: "itemslist_layer" loads Personal_itemslist_layer.csb and also becomes the
// node's name, by which initLayerArray finds the layer again. The result can be null, so callers
// test it.
Node* addLayer(Node* parent, const char* name) {
    return addScreenLayout(parent, format("UI/PersonalInfoScene/Personal_%s.csb", name), 0, name);
}

}  // namespace

Ref<Scene> PersonalInfoScene::createScene() {
    return makeScreen<PersonalInfoScene>();
}

// ---- Entering and leaving

void PersonalInfoScene::onEnter() {
    XmlText::getInstance()->loadXmlFileFromWriteDir(quick_chat::kStore);
    ClientProtocol::getInstance()->ClearRunMsgReceiverObj();
    LandProtocol::getInstance()->releaseItem();  // a bag may have arrived after the last visit

    // The background and the bar come before the tabs: loadTab hangs its layers under the
    // background's panel, and initLayerArray looks for the bar among this scene's children.
    const Node* background = addLayer(this, "public_bg_layer");
    if (!background || !addLayer(this, "topBt_layer")) return;
    visit_.content = background->childByName("Panel");
    for (const Tab tab : {kInfo, kItems, kQuickChat, kQuickVoice, kStatistics}) {
        if (!loadTab(tab)) return;
    }
    // Registered after the last tab has loaded, because the handlers reach into the tabs without
    // testing for null.
    engine::MsgSystem::getInstance()->Register(this, &PersonalInfoScene::HandleMsg);

    // Must come before the first updateListview, which copies the cell that this call sets aside
    // as the model.
    addlistLisenter();
    // Creates the tab strip that the highlight on the next line selects in.
    addButtonLisenter();
    setHighlightTopBt(kInfo);
    updateQuickChatLayer();
    updatePopVoiceLayer();

    // Keeps the buttons covered until HandleMsg takes a message; the photo wall and the statistics
    // are filled when the data asked for here arrives.
    addLoadingRound();
    LandProtocol::getInstance()->sendGetPlayerData(UserInfo::getInstance()->getUserId(),
                                                   PlayerDataFunc::Read);
    sheets::load("Image/ItemIcon.plist");
}

void PersonalInfoScene::onExit() {
    removeAllChildren();
    // The record holds bare pointers to the children just removed. Clearing it also drops
    // unanswered edits and a waiting photo, and makes HandleMsg decline messages until the tabs
    // are loaded again.
    visit_ = {};
    XmlText::getInstance()->saveFileFromWriteDir();
    LandProtocol::getInstance()->releaseItem();
}

// A tab that is not loaded yet is null.
void PersonalInfoScene::initLayerArray(const Node* root) {
    visit_.topBar = root->childByName("topBt_layer");
    for (int tab = 0; tab < kTabCount; ++tab) visit_.tabs[tab] = root->find(kTabs[tab].layout);
}

// The tab starts hidden, and replaces an earlier copy.
bool PersonalInfoScene::loadTab(Tab tab) {
    // The new copy is made before the old one goes, so a layout that fails to load leaves the tab
    // as it was.
    Node* layer = addLayer(visit_.content, kTabs[tab].layout);
    if (!layer) return false;
    // Both copies carry the same name. The old one has to leave before initLayerArray searches by
    // name, or the search could return it.
    visit_.content->removeChild(visit_.tabs[tab]);
    initLayerArray(this);
    layer->setVisible(false);
    // Needs the pointer that initLayerArray has just stored for this tab.
    wireList(tab);
    return true;
}

// ---- The tab bar

void PersonalInfoScene::addButtonLisenter() {
    auto* back = visit_.topBar->find<Button>("btn_back");
    useRoundPressEffect(back, "Public/Public_BackR.png");
    back->onTap([] { screens().ChangeSceneById(SceneId::Lobby); });

    const Node* bar = visit_.topBar->find("PersonalInfo_daohanglan");
    for (int tab = 0; tab < kTabCount; ++tab) {
        // The text keys count from 1 and the tabs from 0: kInfo (0) takes STR_INFORMATION_TILLE_1
        // and kStatistics (4) takes STR_INFORMATION_TILLE_5.
        setCaption(bar, kTabs[tab].button, textOf(format("STR_INFORMATION_TILLE_%d", tab + 1)));
    }
    // The last button is the first one turned round.
    constexpr float kHalfTurn = 180;
    bar->find<Button>(kTabs[kStatistics].button)->titleLabel()->setRotation(kHalfTurn);
    // The buttons are listed in the order of Tab, because the strip reports an index that is cast
    // straight to a Tab.
    visit_.tabButtons = TabStrip(bar, {kTabs[kInfo].button, kTabs[kItems].button, kTabs[kQuickChat].button,
                                       kTabs[kQuickVoice].button, kTabs[kStatistics].button});
    visit_.tabButtons.onChosen([this](int index, bool changed) {
        // A tap on the tab already open is ignored, so it is neither tracked nor reloaded.
        if (changed) openTab(static_cast<Tab>(index));
    });

    wireInfoTab();
}

void PersonalInfoScene::setHighlightTopBt(Tab tab) {
    // The strip's selection and currentTab are changed together here so that they can't drift
    // apart.
    visit_.tabButtons.select(tab);
    visit_.currentTab = tab;
}

void PersonalInfoScene::setLayerVisable(Tab tab) {
    // Shows one layer and hides the others in a single pass; all the tabs must be loaded, as no
    // pointer is tested.
    for (Node* layer : visit_.tabs) layer->setVisible(layer == visit_.tabs[tab]);
}

void PersonalInfoScene::openTab(Tab tab) {
    setHighlightTopBt(tab);
    setLayerVisable(tab);
    trackProfile(kTabs[tab].action);
    // The items are handled at each opening of their tab, while the quick chat and voice tabs are
    // filled in onEnter and the statistics by the loaded player data.
    if (tab == kItems) openItemsTab();
}

// ---- Messages

bool PersonalInfoScene::HandleMsg(const localMessage& message) {
    // The running id changes a frame before the screen is entered.
    if (!isRunningScreen(SceneId::Profile) || !visit_.tabs.back()) return false;
    // Any message that gets this far ends the busy state, even one that the switch below has no
    // case for.
    removeLoadingRound();

    switch (message.m_nMsgType) {
        case LOCAL_IMAGE_DATA:
        case LOCAL_IMAGE_NONE: onPicturePicked(message); break;
        case NET_SUC_UPLOAD_PHOTO: onPictureUploaded(); break;
        case NET_SUC_PHOTO_PAGE: upDateImgDetail(message.data<Image_Details>()); break;
        case NET_SUC_PHOTO_COMMENT: upDateComment(message.data<Image_Details>()); break;
        case NET_SUC_PHOTO_DELETE: ReUpdateDelImg(message.data<ImgDetailsSendInfo>()); break;
        case NET_SUC_PLAYER_DATA:
            if (const auto* result = message.data<PlayerDataResult>()) onPlayerData(*result);
            break;
        case NET_SUC_ITEMS: updateItemsListLayer(); break;
        case NET_SUC_ITEM_EXCHANGE: onExchanged(message.data<Goods>()); break;
        case NET_SUC_BIND_ACCOUNT: onAccountBound(message.flag()); break;
        case NET_ERR_UNKNOWN:
            if (viewer()) viewer()->unMaskLayer();
            break;
        case NET_ERR_GAME: onRefusal(message.data<std::string>()); break;
        default: break;
    }
    // The message may have answered the last pending edit, which frees a tapped photo to open. If
    // edits are still pending, this call puts the busy state back that was lifted above.
    openWantedPhoto();
    return true;
}

void PersonalInfoScene::onPlayerData(PlayerDataResult result) {
    switch (result) {
        case PlayerDataResult::Loaded:
            updateStatisticalLayer();
            updatePersonalInfoLayer();
            updateListview();
            return trackProfile(ProfileAction::Info);
        // This reply doesn't say which edit it means, so undoEdit is called without a subject.
        case PlayerDataResult::Refused: return undoEdit();
        case PlayerDataResult::Updated: return acceptEdit();
        case PlayerDataResult::UpdatedWithHead: return acceptSexWithHead();
    }
}

// Of the edits, the server refuses only a name that another player has.
void PersonalInfoScene::onRefusal(const std::string* code) {
    // The code identifies a name edit, so the subject is passed on: with a signature sent first
    // and a name second, the name is the one to undo. A null code skips this step, but an open
    // viewer is still told.
    if (code && *code == kNameTaken) undoEdit(Edit::Of::Name);
    if (viewer()) viewer()->onRefusal();
}

// ---- Uploading a picture

void PersonalInfoScene::pickPicture(UploadKind kind) {
    // Neither the picker's message nor the upload's reply is asked for the kind, so it is
    // remembered here for onPicturePicked and onPictureUploaded.
    visit_.uploadKind = kind;
    ImagePicker::CreateImagePicker()->PickFromSource(ImagePicker::kAnySource,
                                                     kind == UploadKind::Head ? kHeadSide : kPhotoSide,
                                                     ImagePicker::kDefaultKind);
}

void PersonalInfoScene::onPicturePicked(const localMessage& message) {
    // No picture in the message means that the user cancelled; nothing is sent then, and no busy
    // state begins.
    if (const auto* picture = message.data<PickedImage>()) {
        log("PersonalInfoScene::HandleMsg === USER_IMAGE_PICKER");
        log("HandleMsg USER_IMAGE_PICKER== %ld", static_cast<long>(picture->size));
        // Empty when nothing was picked during this visit, as onExit clears it; such a picture is
        // dropped.
        if (visit_.uploadKind) {
            addLoadingRound();
            LandProtocol::getInstance()->sendupLoadPic(*visit_.uploadKind,
                                                       std::string_view(picture->bytes, picture->size));
        }
    } else {
        log("HandleMsg USER_IMAGE_PICKER_CANCEL== ");
    }
    // Runs after a cancel as well as after a pick, and only once the bytes have been handed to the
    // upload.
    ImagePicker::destroyInstance();
}

void PersonalInfoScene::onPictureUploaded() {
    if (visit_.uploadKind == UploadKind::Head) updateHead();
    // An empty optional equals neither kind, so an upload reply without a remembered kind changes
    // nothing.
    if (visit_.uploadKind != UploadKind::Photo) return;
    UserInfo* user = UserInfo::getInstance();
    user->setUpLoadPicCnt(addCount(user->getUpLoadPicCnt(), 1));
    updateUpLoadPicture();
    updateUpLoadPicCnt();
    trackProfile(tracking::OwnPhotoAction::Upload);
}

// ---- The tabs' lists

void PersonalInfoScene::wireList(Tab tab) {
    // Has to precede the lookup below, which needs a list name.
    if (!kTabs[tab].list) return;
    visit_.tabs[tab]
        ->find<ScrollView>(kTabs[tab].list)
        ->onScroll([this, tab](ScrollView* view, ScrollEvent event) { publicScrollView(view, event, tab); });
    updateArrow(tab);
}

void PersonalInfoScene::publicScrollView(ScrollView* view, ScrollEvent event, Tab tab) {
    // Null for a scroll view that isn't a ListView; it has no rows to snap to and just gets its
    // arrows refreshed.
    auto* list = dynamic_cast<ListView*>(view);
    if (list && hasComeToRest(event) &&
        (list->direction() == Direction::Horizontal || wasDraggedVertically(list)))
        snapToRows(list, rowStep(list));
    updateArrow(tab);
}

void PersonalInfoScene::updateArrow(Tab tab) {
    const Node* layer = visit_.tabs[tab];
    const TabDesign& design = kTabs[tab];
    updateListArrows(layer->find<ScrollView>(design.list), layer->find(design.arrowToStart),
                     layer->find(design.arrowToEnd));
}

// ---- The busy state

void PersonalInfoScene::addLoadingRound() {
    // When showBusy returns false, the receiver and the shield are left as they are.
    if (!showBusy(this)) return;
    ClientProtocol::getInstance()->ClearRunMsgReceiverObj();
    setButtonTouchEnable(false);
}

void PersonalInfoScene::removeLoadingRound() {
    hideBusy(this);
    setButtonTouchEnable(true);
}

// The shield covers everything but the back button.
void PersonalInfoScene::setButtonTouchEnable(bool enable) {
    // The shield works the other way round from the buttons: disabling them means letting the
    // panel take the touches, hence the negation.
    visit_.topBar->childByName<Widget>("Panel_1")->setTouchEnabled(!enable);
}

// ---- Wiring that the tabs share

void PersonalInfoScene::wireMainButton(Button* button, std::function<void()> action) {
    button->onTouch([button, action = std::move(action)](Widget*, TouchPhase phase) {
        // The colour follows every phase, so that it also returns to normal when a touch ends
        // without a tap; the action waits for Ended.
        setButtonTitleTxtColor(button, phase, kMainTitleColor, kPressedMainTitleColor);
        if (phase == TouchPhase::Ended) action();
    });
}

void PersonalInfoScene::textFieldListenter(TextField*, TextField::Event event) {
    if (event == TextField::Event::KeyboardOpened) playSound(kPressSound);
}

void PersonalInfoScene::wireField(TextField* field, std::function<void(TextField*)> onClosed) {
    // The press sound comes first, on opening; onClosed runs when the keyboard closes and receives
    // the field, so one handler can read the text from it.
    field->onEvent([onClosed = std::move(onClosed)](TextField* sender, TextField::Event event) {
        textFieldListenter(sender, event);
        if (event == TextField::Event::KeyboardClosed) onClosed(sender);
    });
}
