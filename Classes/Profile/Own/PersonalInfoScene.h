/*
 * Declares a single scene class whose methods are spread over several .cpp files and cooperate
 * through one Visit record. The frame methods own the life cycle: onEnter loads and wires the
 * tabs, HandleMsg sends replies to the methods of the individual tabs, and onExit resets the
 * record. Changes to the profile wait in a queue until the server answers, and that queue also
 * holds back the opening of a photo. Methods that use the tabs' nodes may run only between a
 * complete onEnter and onExit.
 */
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>

#include "Classes/Client/Records/Goods.h"
#include "Classes/Client/Records/PhotoRecords.h"
#include "Classes/Client/Records/PlayerProfile.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Public/Screen/TabStrip.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Widgets/ListView.h"
#include "Platform/Widgets/TextField.h"

class ImgNode;
// Declared without its values, which is enough for onPlayerData's signature; code that names the
// values needs the full definition.
enum class PlayerDataResult;
namespace platform {
class Button;
}

// The user's own profile: five tabs over one background, built anew at each entry. Each tab has its own .cpp.
class PersonalInfoScene : public platform::Layer {
public:
    static platform::Ref<platform::Scene> createScene();
    // Does no work, because the layers are built in onEnter and removed in onExit, once per visit.
    bool init() { return true; }

private:
    // The values index kTabs, Visit::tabs and the strip's buttons, and they number the caption
    // texts, so a new tab needs its place in all of them. kTabCount stays last, and HandleMsg
    // relies on the tab before it being the last one loaded.
    enum Tab { kInfo, kItems, kQuickChat, kQuickVoice, kStatistics, kTabCount };

    // A change to the profile that the server has yet to answer.
    struct Edit {
        enum class Of { Name, Signature, Sex };

        // Lets a reply that concerns one subject find its edit even when an edit of another
        // subject is older.
        Of subject;
        std::string text{};           // as it was sent
        Sex formerSex = Sex::NotSet;  // a new sex is stored at once
    };

    // What lasts from entering the screen to leaving it.
    struct Visit {
        // The panel inside the background layer. Like the other nodes here it is a bare pointer
        // into the scene's children and is valid until onExit removes them.
        Node* content = nullptr;  // holds the tabs
        Node* topBar = nullptr;
        // Indexed by Tab. An entry is null until loadTab has run for it.
        std::array<Node*, kTabCount> tabs{};
        // Empty until addButtonLisenter builds it from the loaded bar.
        TabStrip tabButtons;
        Tab currentTab = kInfo;
        // While this isn't empty, openWantedPhoto shows the busy state instead of opening the
        // viewer.
        std::deque<Edit> edits;  // oldest first, as the replies come
        // Set by pickPicture and kept after the upload; empty until the first pick of the visit.
        std::optional<UploadKind> uploadKind;
        // An optional rather than a zero, so that waiting for a photo is told apart from any id.
        // openWantedPhoto empties it when it opens the viewer.
        std::optional<int> wantedPhotoId;  // tapped, but not open yet
        // Stays set after the viewer has closed, so late replies about the photo can still update
        // its record and cell.
        int openPhotoId = 0;
        int exchangingItemId = 0;
    };

    // ---- The frame: PersonalInfoScene.cpp
    void onEnter() override;
    void onExit() override;
    void initLayerArray(const Node* root);
    // False when the layout can't be loaded; onEnter then stops before it registers for messages.
    bool loadTab(Tab tab);
    void addButtonLisenter();
    void setHighlightTopBt(Tab tab);
    void setLayerVisable(Tab tab);
    void openTab(Tab tab);
    // Returns true for a message that the screen has taken, whether or not it had anything to do
    // for it.
    bool HandleMsg(const localMessage& message);
    void onPlayerData(PlayerDataResult result);
    void onRefusal(const std::string* code);
    void pickPicture(UploadKind kind);
    void onPicturePicked(const localMessage& message);
    void onPictureUploaded();
    void wireList(Tab tab);
    void publicScrollView(platform::ScrollView* view, platform::ScrollEvent event, Tab tab);
    void updateArrow(Tab tab);
    void addLoadingRound();
    void removeLoadingRound();
    void setButtonTouchEnable(bool enable);
    // Static, like the two below: the callbacks capture what they are given and not the scene.
    static void wireMainButton(platform::Button* button, std::function<void()> action);
    static void textFieldListenter(platform::TextField* field, platform::TextField::Event event);
    static void wireField(platform::TextField* field, std::function<void(platform::TextField*)> onClosed);

    // ---- InfoTab.cpp
    void wireInfoTab();
    void updatePersonalInfoLayer();
    void showSex();
    void enlargeTouchArea(std::string_view boxName, std::string_view captionName);
    void checkBoxExpand(Node* box);
    void callBackCheckBoxLisenter(const Node* box);
    void submitName(platform::TextField* field);
    void submitSignature(platform::TextField* field);
    void sendEdit(Edit edit);
    // The oldest edit, or the oldest of that subject.
    std::optional<Edit> takeEdit(std::optional<Edit::Of> subject = std::nullopt);
    void acceptEdit();
    void acceptSexWithHead();
    void reportSex();
    void undoEdit(std::optional<Edit::Of> subject = std::nullopt);
    void updateHead();
    static void placeHead(Node* ring, const std::string& name, bool forceReload);

    // ---- PhotoWall.cpp
    void addlistLisenter();
    platform::ListView* photoWall() const;
    // Null while no viewer is open, so callers test it each time instead of keeping the pointer.
    ImgNode* viewer() const;
    void updateListview();
    void updateUpLoadPicture();
    void updateUpLoadPicCnt();
    void removeListItemByPicID(int photoId);
    void updateListcomentCnt(int photoId, int count);
    void listkButtonLisenter(platform::Widget* cell, platform::TouchPhase phase);
    // May be called at any time: it does nothing without a waiting photo and puts off the opening
    // while edits are pending.
    void openWantedPhoto();
    void upDateImgDetail(const Image_Details* details);
    void upDateComment(const Image_Details* details);
    void ReUpdateDelImg(const ImgDetailsSendInfo* deletion);

    // ---- ItemsTab.cpp
    void openItemsTab();
    void updateItemsListLayer();
    void callBackItemLisenter(platform::Widget* button, platform::TouchPhase phase);
    void showItem(int itemId);
    void exchangePieces(int itemId);
    void onExchanged(const Goods* result);
    void showExchangeResult(const Goods& result);
    void exChangeSucUpdate();

    // ---- QuickChatTabs.cpp
    void updateQuickChatLayer();
    void updatePopVoiceLayer();
    platform::Widget* voiceRow(int row) const;
    void wireVoiceRow(int row);
    static int isVoiceFileExist(int row);  // the voice's milliseconds; 0 without one
    bool upDateListViewItem(int row);      // true when the row has a voice
    void onRecordTouch(int row, platform::Widget* button, platform::TouchPhase phase);
    void startRecordVoice(int row);
    void StopSpeech(int row);
    void onRecordingEnded(int row);
    void clickVoiceButtonUpdate(int row);
    void clickVoiceFieldUpdate(int row);
    void onTitleEvent(int row, platform::TextField* field, platform::TextField::Event event);
    void playVoice(int row);
    void askToRemoveVoice(int row);
    void removeVoice(int row);

    // ---- StatisticsTab.cpp
    void updateStatisticalLayer();

    // ---- AccountBinding.cpp
    void popBindIdUI(bool show);
    Node* addBindForm();
    void playerRegister();
    void onAccountBound(bool succeeded);

    // State that must not outlive a visit belongs in here, since onExit clears it with one
    // assignment.
    Visit visit_;
};
