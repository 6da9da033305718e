// The profile's bag: the items, and the sets of pieces that can be exchanged for more.

#include <algorithm>

#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Profile/Own/PersonalInfoScene.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Classes/Shop/PlacePicture.h"
#include "Classes/Shop/Store/ShopTip.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Font.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Widgets/Button.h"

using namespace platform;

namespace {

using PieceSet = ItemVector::ItemPieceVetor;

// Sets the columns of the item grid; kItemStep is the distance between them.
constexpr int kItemsPerRow = 5;
constexpr int kPiecesPerSet = 5;
// Points.
constexpr float kItemStep = 170;
constexpr float kPieceStep = 110;
constexpr float kPieceRowGap = 7;
constexpr float kPieceCountSize = 18;

// The one item whose description takes a percentage as well as a duration.
constexpr int kExperienceCard = 303001;
constexpr int kMinutesPerDay = 24 * 60;

constexpr const char* kExchangeButton = "item_bt_hecheng";
constexpr const char* kBoardName = "item_huadongdiban";
constexpr Size kBoardSize{836, 124};
constexpr const char* kResultName = "exchangResultTip";
constexpr int kResultZ = 1;

ItemVector* bag() {
    return LandProtocol::getInstance()->getItemVector();
}

std::string iconOf(int itemId) {
    return format("ItemIcon/item_%d.png", itemId);
}

void moveUp(Node* node, float distance) {
    node->setPositionY(node->position().y + distance);
}

// Makes room at the bottom of the view.
void movechildrenPostion(ScrollView* view, float distance) {
    if (distance <= 0) return;
    for (Node* child : view->children()) moveUp(child, distance);
    view->setInnerSize(view->innerSize() + Size{0, distance});
}

// Empty when the item has no text. A toFail of 0 means a text without values. Above 1440 minutes
// the value is turned into whole days, rounded down: 4320 gives 3, while 90 stays 90.
std::string descriptionOf(const Goods& item) {
    const std::string key = format("STR_ITEM_DESC_%d", item.id);
    if (!hasText(key)) return {};
    if (item.toFail == 0) return textOf(key);
    const int value = item.toFail > kMinutesPerDay ? item.toFail / kMinutesPerDay : item.toFail;
    // An ext1 of 2 is shown as 200%. The LL makes the product 64 bits wide, as %lld expects.
    if (item.id == kExperienceCard) return formatText(key, format("%lld%%", item.ext1 * 100LL), value);
    return formatText(key, value);
}

// A refusal has one common text; a success has a text for each item, filled with the quantity, or
// none if the key is missing.
std::string outcomeOf(const Goods& result) {
    if (!result.success) return textOf("STR_REQUEST_REFUSED");
    const std::string key = format("STR_PERSONAL_ITEMEXCHANGE_%d", result.id);
    return hasText(key) ? formatText(key, result.qty) : "";
}

// An item's button shows the item; an exchange button shows what its piece helps to make. The button's tag is
// the id of the item shown.
void addItemsGoodInfo(Node* button, const Goods& goods, Vec2 iconPlace, bool isItem) {
    // The tag comes first, since the icon's file name is made from it. For an exchange button this
    // is the item made, not the piece.
    button->setTag(isItem ? goods.id : goods.parentID);
    Sprite* icon = placePicture(button, iconOf(button->tag()), iconPlace, "ItemIcon");
    if (!isItem) return setCaption(button, "item_PecetxtCnt1", std::to_string(goods.exchange));
    // An item with neither a quantity nor time left stays in the bag, greyed.
    if (icon && goods.qty == 0 && goods.time == 0) icon->setShader(localTools::greyShader());
    setCaption(button, "item_txtCnt", validityText(goods));
}

// Gives the height by which the panel grew downwards.
float addItemButtons(Node* panel, const std::vector<Goods>& items) {
    const auto* model = panel->find<Widget>("item_bt_01");
    const float rowHeight = panel->size().height;
    // Rows beyond the first: 0 to 5 items give 0, 6 give 1, 11 give 2. The max keeps an empty bag
    // from counting -1.
    const int furtherRows = std::max<int>(std::ssize(items) - 1, 0) / kItemsPerRow;
    const float growth = rowHeight * furtherRows;
    // The panel grows upwards from its position, so it is then lowered by the same amount and its
    // top edge stays in place. rowHeight was read before, because the panel's own height is that
    // of one row until here.
    panel->setSize(panel->size() + Size{0, growth});
    moveUp(panel, -growth);

    for (int i = 0; i < std::ssize(items); ++i) {
        const int column = i % kItemsPerRow, row = i / kItemsPerRow;
        const auto button = cloneOf(model);
        button->setVisible(true);
        // Counts down from the raised first row. With 12 items and rows of 200, growth is 400:
        // item 0 lies 400 above the model's place, and item 11, in column 1 of row 2, lies at the
        // model's height and 170 to the right.
        button->setPosition(model->position() + Vec2{column * kItemStep, growth - row * rowHeight});
        addItemsGoodInfo(button, items[i], model->find("Item_IconNode")->position(), true);
        panel->addChild(button);
    }
    return growth;
}

// Draws the set anew, on a board behind the row's button. The model's markers give the places. Missing pieces
// turn grey once an exchange has used them up.
void showPieces(Node* row, const Node* model, const PieceSet& set, bool greyMissing) {
    const auto placeOf = [model](const char* marker) { return model->find(marker)->position(); };
    Node* board =
        placePicture(row, "Png/PersonalInfoScene/PersonalInfo_wuping.png", placeOf(kBoardName), kBoardName);
    if (!board) return;
    board->setSize(kBoardSize);
    placePicture(board,
                 set.isCompose() ? "Png/PersonalInfoScene/PersonalInfo_duihuan.png"
                                 : "Png/PersonalInfoScene/PersonalInfo_duihuan01.png",
                 placeOf("item_daojuduihuan01"), "composeIcon");

    // The board has room for five pieces, and further ones are not drawn.
    for (int k = 0; k < std::min<int>(std::ssize(set.pieces), kPiecesPerSet); ++k) {
        const Goods& piece = set.pieces[k];
        const Vec2 step{k * kPieceStep, 0};
        Sprite* icon = placePicture(board, iconOf(piece.id), placeOf("item_daoju_s1") + step,
                                    format("itemPeceIcon_%d", k));
        if (icon && greyMissing && piece.qty == 0) icon->setShader(localTools::greyShader());
        const auto count = Label::create(std::to_string(piece.qty), kRegularFont, kPieceCountSize);
        count->setPosition(placeOf("item_peceCnt") + step);
        board->addChild(count, 0, format("item_peceCnt_%d", k));
    }
}

// A row's tag is the id of the item that it makes. Gives the bottom edge of the last row.
float addPieceRows(const Widget* model, const std::vector<PieceSet>& sets) {
    // With no sets this stays the model's own position, so the caller still gets a usable edge.
    float bottom = model->position().y;
    for (int i = 0; i < std::ssize(sets); ++i) {
        // All pieces of a set share one parentID, so the first stands for the set. A set must not
        // be empty.
        const Goods& firstPiece = sets[i].pieces.front();
        // Each row lies one height and one gap lower. A model at 40 with a height of 130 gives 40,
        // -97 and -234, and -234 is returned.
        bottom = model->position().y - i * (model->size().height + kPieceRowGap);
        const auto row = cloneOf(model);
        row->setVisible(true);
        row->setTag(firstPiece.parentID);
        row->setPositionY(bottom);
        showPieces(row, model, sets[i], false);
        addItemsGoodInfo(row->find(kExchangeButton), firstPiece, model->find("item_IconNode1")->position(),
                         false);
        model->parent()->addChild(row);
    }
    return bottom;
}

}  // namespace

// Asks the server only while the bag is missing or has no items. The tab is hidden meanwhile, and
// updateItemsListLayer() shows it again if it is still the current one.
void PersonalInfoScene::openItemsTab() {
    if (bag() && !bag()->items.empty()) return;
    visit_.tabs[kItems]->setVisible(false);
    addLoadingRound();
    LandProtocol::getInstance()->sendGetItemsList(UserInfo::getInstance()->getUserId());
}

void PersonalInfoScene::updateItemsListLayer() {
    if (!bag() || !loadTab(kItems)) return;
    visit_.tabs[kItems]->setVisible(visit_.currentTab == kItems);
    auto* view = visit_.tabs[kItems]->find<ScrollView>("ItemScrollView");
    // The models get the handler before any row is cloned from them, since no later step gives one
    // to a clone.
    for (const char* model : {"item_bt_01", kExchangeButton}) {
        view->find<Widget>(model)->onTouch(std::bind_front(&PersonalInfoScene::callBackItemLisenter, this));
    }
    setCaption(view, "item_itemTxt", textOf("STR_INFORMATION_ITEMLIST_ITEM_TITLE"));
    setCaption(view, "item_PeceItemTxt", textOf("STR_INFORMATION_ITEMLIST_PATCH_TITLE"));
    view->find("item_noItems")->setVisible(bag()->items.empty());
    view->find("item_noPieces")->setVisible(bag()->pieceLists.empty());

    // The order matters. The item panel grows first, then everything below it moves down by that
    // growth, and only then are the piece rows placed, counted from the moved model. The last step
    // lifts the whole content by as much as the lowest row lies below zero.
    const float growth = addItemButtons(view->find("item_Panel1"), bag()->items);
    for (const char* below : {"item_PeceItemTxt", "item_noPieces", "item_panel2"})
        moveUp(view->find(below), -growth);
    const float bottom = addPieceRows(view->find<Widget>("item_panel2"), bag()->pieceLists);
    movechildrenPostion(view, -bottom);
    updateArrow(kItems);
}

// The button's name tells the two kinds apart. The tag is the item to describe or the item to
// make, as addItemsGoodInfo() set it.
void PersonalInfoScene::callBackItemLisenter(Widget* button, TouchPhase phase) {
    if (phase != TouchPhase::Ended || !bag()) return;
    if (button->name() == kExchangeButton) {
        exchangePieces(button->tag());
    } else {
        showItem(button->tag());
    }
}

void PersonalInfoScene::showItem(int itemId) {
    const Goods* item = bag()->getGoodsByItemID(itemId);
    if (!item) return;
    const auto box = TipsBox::create(TipsBoxType::GoodsIntroduction, descriptionOf(*item), "");
    box->setGoodsInfo(*item);
    box->setActionStartPostion(visibleSize().center());
    addChild(box);
}

// ---- Exchanging

void PersonalInfoScene::exchangePieces(int itemId) {
    const PieceSet* set = bag()->getItemPieceVetorByParentID(itemId);
    // A set that is not complete, or is no longer in the bag, sends no request.
    if (!set || !set->isCompose()) return;
    // Remembers what is being made until exChangeSucUpdate() resets it; 0 means that no exchange
    // is under way.
    visit_.exchangingItemId = itemId;
    addLoadingRound();
    LandProtocol::getInstance()->sendGoodsExchange(itemId);
}

// The record follows the tip and the refresh.
void PersonalInfoScene::onExchanged(const Goods* result) {
    // Must come before exChangeSucUpdate(), which clears the id that showExchangeResult() tests.
    // Without a result there is no tip, but the id is still cleared.
    if (result) showExchangeResult(*result);
    exChangeSucUpdate();
    if (result && result->success)
        track(Behavior::ExchangeItem,
              {{BehaviorParam::ItemId, result->id}, {BehaviorParam::Amount, result->qty}});
}

void PersonalInfoScene::showExchangeResult(const Goods& result) {
    if (visit_.exchangingItemId == 0) return;

    // One tip serves all exchanges: it is found by its name, and made and wired only the first
    // time.
    Ref<ShopTip> tip = childByName<ShopTip>(kResultName);
    if (!tip) {
        tip = ShopTip::createResult();
        if (!tip) return;
        // A plain pointer, because the button belongs to the tip; a counted reference here would
        // keep the tip alive through its own child.
        wireMainButton(tip->find<Button>("bt_ok"), [owner = tip.get()] { owner->hideTip(); });
        addChild(tip, kResultZ, kResultName);
    }
    const std::string icon = iconOf(result.imgID);
    tip->setIcon(Picture::exists(icon) ? icon : "00001.png");
    tip->setDescription(outcomeOf(result));
    tip->showTip();
}

// An item that was not in the bag gets its button only when the tab is built again.
void PersonalInfoScene::exChangeSucUpdate() {
    // Reads and clears the id in one step, so a second call without a new exchange does nothing.
    const int itemId = std::exchange(visit_.exchangingItemId, 0);
    if (itemId == 0 || !bag()) return;
    const Node* view = visit_.tabs[kItems]->find("ItemScrollView");

    const Goods* item = bag()->getGoodsByItemID(itemId);
    // Either may be missing: the button if the item is new to the bag, the item if the bag does
    // not hold it.
    if (const Node* button = view->find("item_Panel1")->childByTag(itemId); button && item) {
        setCaption(button, "item_txtCnt", std::to_string(item->qty));
        // Takes off the grey that addItemsGoodInfo() gave to an item with none left.
        if (auto* icon = button->childByName<Sprite>("ItemIcon"); icon && item->qty > 0)
            icon->setShader(nullptr);
    }
    const PieceSet* set = bag()->getItemPieceVetorByParentID(itemId);
    // The row was tagged with the id of the item it makes. Its pieces are drawn again from the
    // bag's present counts, and those at 0 turn grey.
    if (Node* row = view->childByTag(itemId); row && set)
        showPieces(row, view->childByName("item_panel2"), *set, true);
}
