/*
 * Lists the player's questions and lets the player read, delete and add them. Rows are not edited
 * in place: a deletion or a new question goes to the server, and its result, good or bad, leads to
 * a new list request whose reply rebuilds the rows. Each request made here puts up a loading sign,
 * which the next message takes down. New questions are typed in a BugInputLayer, added as a named
 * child so that replies can reach it.
 */
#include "Classes/Shop/Support/BugReportLayer.h"

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/Lists.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Classes/Shop/Support/BugInputLayer.h"
#include "Classes/Shop/Support/RedPress.h"
#include "Platform/Base/Log.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

constexpr int kMostQuestions = 3;
constexpr float kRowGap = 35;
constexpr int kInputZ = 100;
constexpr const char* kInputName = "BugInputLayer";

// The question's or the answer's half of a row.
void fillMessage(Node* row, std::string_view partName, const std::string& time, const std::string& text) {
    const Node* part = row->find(partName);
    part->find<Text>("Text_time")->setText(time);
    part->find<Text>("Text_2")->setText(text);
    auto* view = part->find<Button>("Button_check");
    useRedPressEffect(view);
    // The text is copied, because the reply that holds it may be gone when the button is tapped.
    // Question and answer share the row's one Panel_view, so each tap fills it anew.
    view->onTap([row, text] {
        row->find("Panel_view")->setVisible(true);
        showScrollingText(row->find<ScrollView>("Scroll_view"), "Text_", text);
    });
}

}  // namespace

Ref<Scene> BugReportLayer::createScene() {
    return makeScreen<BugReportLayer>();
}

bool BugReportLayer::init() {
    if (!initWithCSBFile("UI/BugReport/BugRepotLayer.csb") || !root()) return false;
    engine::MsgSystem::getInstance()->Register(this, &BugReportLayer::HandleMsg);
    initUI();
    return true;
}

void BugReportLayer::initUI() {
    find<Button>("Button_back")->onTap([] { screens().ChangeSceneById(SceneId::Settings); });
    list_ = find<ListView>("ListView_1");
    list_->setItemGap(kRowGap);
    list_->setItemModel(find<Widget>("Panel_item"));
    // Set on the model, so that rows copied from it start with the reading panel closed.
    list_->itemModel()->find("Panel_view")->setVisible(false);
}

void BugReportLayer::onEnter() {
    StudioLayer::onEnter();
    // Set before the request, and again on each entry, so that the reply comes to this screen.
    ClientProtocol::getInstance()->RegisterRunMsgReceiverObj(this);
    requstBugInfo();
}

// ---- Requests and replies

void BugReportLayer::requstBugInfo() {
    addLoadingRound();
    ClientProtocol::getInstance()->req_customer_report_List();
}

void BugReportLayer::requstCloseBug(int questionId) {
    addLoadingRound();
    ClientProtocol::getInstance()->req_customer_report_del(questionId);
}

bool BugReportLayer::HandleMsg(const localMessage& message) {
    // Must come before the switch: some cases request the list again and put up a new sign, which
    // a later removal would take down.
    removeLoadingRound();
    log("BugReportLayer msg type==%d", message.m_nMsgType);
    switch (message.m_nMsgType) {
        case NET_SUC_BUG_LIST:
            if (const auto* questions = message.data<BugList>()) refreshListView(*questions);
            break;
        case NET_SUC_BUG_COMMIT: onQuestionSent(message.flag()); break;
        case NET_SUC_BUGDELSUCCESS:
            TipsBox::CallTips(TipsBoxType::Ok, "",
                              message.flag() ? "STR_BUG_DELTIPDONE" : "STR_BUG_DELTIPFAIL");
            requstBugInfo();
            break;
        case NET_ERR_GAME:
            // The input box has a loading sign of its own to take down. It stays open, so the
            // question can be sent again.
            if (auto* input = childByName<BugInputLayer>(kInputName)) input->HandleMsg(message);
            break;
        default: break;
    }
    return true;
}

void BugReportLayer::onQuestionSent(bool succeeded) {
    // Null when the player closed the box before the result came; the notice and the new list
    // still follow.
    if (auto* input = childByName<BugInputLayer>(kInputName)) {
        input->removeLoadingRound();
        if (succeeded) input->Close();
    }
    TipsBox::CallTips(TipsBoxType::Ok, "", succeeded ? "STR_BUG_TIP" : "STR_BUG_COMMIT_TIP");
    requstBugInfo();
}

// ---- Rows

void BugReportLayer::refreshListView(const BugList& questions) {
    list_->removeAllItems();
    // One stored question leaves room for two ask rows. Three or more leave none, and all of them
    // are still shown.
    for (const BugItem& question : questions) addQuestionRow(question);
    while (list_->itemCount() < kMostQuestions) addAskRow();
}

void BugReportLayer::addQuestionRow(const BugItem& question) {
    Widget* row = list_->addModelCopy();
    // An empty reply time marks an unanswered question. Its answer half is filled in below all the
    // same, but stays hidden.
    const bool isAnswered = !question.replyTime.empty();
    row->find("Button_commit")->setVisible(false);
    row->find("Panel_responce")->setVisible(isAnswered);
    row->find("Image_bgtip")->setVisible(!isAnswered);
    fillMessage(row, "Panel_commit", question.questionTime, question.questionContext);
    fillMessage(row, "Panel_responce", question.replyTime, question.replyContext);
    row->find<Button>("Button_viewback")->onTap([row] { row->find("Panel_view")->setVisible(false); });

    auto* remove = row->find<Button>("Button_close");
    useRoundPressEffect(remove, "Public/Public_BtCircleBg.png");
    // Screens last as long as the process.
    remove->onTap([this, id = question.questionId] {
        TipsBox::CallTips(TipsBoxType::YesNo, "", "STR_BUG_DELTIP", [this, id] { requstCloseBug(id); });
    });
}

void BugReportLayer::addAskRow() {
    Widget* row = list_->addModelCopy();
    row->find("Panel_5")->setVisible(false);
    row->find("Button_close")->setVisible(false);
    row->find<Button>("Button_commit")->onTap([this] {
        // HandleMsg and onQuestionSent find the box by this name.
        addChild(BugInputLayer::create(), kInputZ, kInputName);
    });
}
