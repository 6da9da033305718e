// The photo viewer's comments: the list, which grows upwards page by page, and the field for writing one. A
// reply may bring more comments than were asked for; their rows are built ten at a time, at each pull past
// the top, and the next page is asked for once all are built. The viewer holds as many comments as a list
// keeps, rows and waiting ones together, and asks for no page beyond them, nor beyond the photo's count.

#include <algorithm>
#include <utility>

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/Records/NetDataSet.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Profile/Photos/ImgNode.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Platform/Base/Log.h"
#include "Platform/Widgets/TextField.h"

using namespace platform;

namespace {

constexpr int kCommentsPerPage = 10;
constexpr float kHeadScale = 72.5f / SpriteUrlNode::kHeadSide;
constexpr int kHeadRingZ = 10;
constexpr float kTextSize = 18;
constexpr float kTextLeft = 23;
constexpr float kTextMargins = 38;  // both sides together
constexpr int kDesignedLines = 2;

void logComment(const TextField* field) {
    log("COMMENT TXT: %s", field->text().c_str());
}

}  // namespace

void ImgNode::wireComments() {
    setCaption(commentSide_, "Titelbg/Titel", textOf("STR_PLAYER_PHOTO_CRITICTITLE"));

    comments_ = commentSide_->find<ListView>("ListView");
    comments_->onScroll(std::bind_front(&ImgNode::CommentListEvent, this));
    comments_->setItemModel(comments_->childByName<Widget>("Panel"));
    comments_->removeAllItems();

    // Its taps pass on to the field.
    auto* bubble = commentSide_->find<Button>("Bt_liuyan");
    useRoundPressEffect(bubble);
    bubble->setSwallowTouches(false);

    commentSide_->find<TextField>("TextField")->onEvent([this](TextField* field, TextField::Event event) {
        if (event == TextField::Event::KeyboardClosed) postComment(field);
        if (event == TextField::Event::TextInserted) logComment(field);
    });
}

void ImgNode::requestPage() {
    awaitsPage_ = true;
    ClientProtocol::getInstance()->HandleMsg(
        NET_REQ_PHOTO_DETAILS,
        ImgDetailsSendInfo{ownerId_, photoId_, nextPage_, kCommentsPerPage, PhotoFunc::Details});
}

void ImgNode::CommentListEvent(ScrollView*, ScrollEvent event) {
    if (event != ScrollEvent::BounceTop || buildRows() || awaitsPage_) return;
    if (mayAskForMore()) requestPage();
}

std::size_t ImgNode::heldComments() const {
    return static_cast<std::size_t>(comments_->itemCount()) + unbuilt_.size();
}

// A first page that came without comments is asked for again, as a new first page.
bool ImgNode::mayAskForMore() const {
    const bool countIsReached =
        nextPage_ > kFirstPage && std::cmp_greater_equal(heldComments(), commentCount_);
    return heldComments() < wire::kMostEntries && !countIsReached;
}

void ImgNode::postComment(TextField* field) {
    std::string text = field->text();
    if (localTools::filterZh(text)) field->setText(text);
    logComment(field);
    if (text.empty() || localTools::isAllBlank(text)) return;

    MaskLayer();
    field->setText("");
    ClientProtocol::getInstance()->HandleMsg(
        NET_REQ_PHOTO_COMMENT, NetDataSet{.playerID = ownerId_, .imgID = photoId_, .context = text});
}

// The reply brings a new first page.
void ImgNode::onCommentPosted(const Image_Details& details) {
    setCaption(commentSide_, "T_liuyan", std::to_string(details.commentCount));
    unMaskLayer();
    nextPage_ = kFirstPage;
    comments_->removeAllItems();
    unbuilt_.clear();
}

int ImgNode::AddComment(const Image_Details& details) {
    const std::vector<Comment_details>& page = details.comments;
    commentSide_->find("NoComments")->setVisible(page.empty() && comments_->itemCount() == 0);
    const std::size_t room = wire::kMostEntries - std::min(heldComments(), wire::kMostEntries);
    const auto kept = static_cast<std::ptrdiff_t>(std::min(page.size(), room));
    if (kept == 0) return 0;

    // A page is older than what came before it, and so shows above; of a page that does not fit, the end that
    // follows on from what shows is kept.
    unbuilt_.insert(unbuilt_.begin(), page.end() - kept, page.end());
    buildRows();
    if (nextPage_ == kFirstPage) comments_->jumpToEnd();
    ++nextPage_;
    return static_cast<int>(kept);
}

bool ImgNode::buildRows() {
    if (unbuilt_.empty()) return false;
    // Measured from the bottom, the rows in view stay where they are.
    const float y = comments_->innerPosition().y;
    for (int row = 0; row < kCommentsPerPage && !unbuilt_.empty(); ++row) {
        const Comment_details& comment = unbuilt_.back();
        AddOneComment(comment.playerId, comment.headImg, comment.playerName, comment.context);
        unbuilt_.pop_back();
    }
    comments_->refresh();
    const float topEnd = comments_->size().height - comments_->innerSize().height;
    comments_->setInnerPosition({0, std::clamp(y, topEnd, 0.f)});
    return true;
}

void ImgNode::AddOneComment(int playerId, const std::string& headUrl, const std::string& name,
                            const std::string& text) {
    Widget* row = comments_->insertModelCopy(0);
    Node* bubble = row->find("Msg");
    setCaption(row, "Name", name);

    const auto label = Label::create(text, {.size = kTextSize, .box = {}});
    const float lineHeight = label->size().height / std::max(label->lineCount(), 1);
    label->set(&TextStyle::maxWidth, bubble->size().width - kTextMargins);
    const Size growth{0, std::max(label->size().height - kDesignedLines * lineHeight, 0.f)};
    bubble->setSize(bubble->size() + growth);
    row->setSize(row->size() + growth);
    row->layOutChildren();
    label->setAnchor(kAnchorLeft);
    label->setPosition({kTextLeft, bubble->size().height / 2});
    bubble->addChild(label);

    const auto head = makeRoundHead(playerId, headUrl, kHeadScale);
    const auto ring = ImageView::create("Public/Public_txz.png");
    head->setPosition(row->find("Hand")->position());
    ring->setPosition(head->position());
    row->addChild(head);
    row->addChild(ring, kHeadRingZ);
}
