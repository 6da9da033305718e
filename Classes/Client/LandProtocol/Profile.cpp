/*
 * Handles the profile screen's replies: player data, uploads, photo details and the bag. Each
 * reply is first written to UserInfo, ownPhotos_, photoDetails_ or bag_ and then posted, so the
 * screen reads finished data. Photo comments are gathered over several replies, whereas a bag list
 * replaces the old bag and an exchange changes the held bag in place.
 */
#include <algorithm>

#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Client/Wire/Results.h"
#include "Platform/Base/Log.h"

using namespace json;
using namespace wire;
using results::post;

namespace {

platform::Node* profileScreen() {
    return results::layerOf(SceneId::Profile);
}

Player_upLoadPic_info ownPhoto(int id, const std::string& url) {
    // The name joins user and photo id, so photos of different users do not share one: user 12
    // with photo 3 gives picture_12_3.png.
    return {id, platform::format("picture_%d_%d.png", UserInfo::getInstance()->getUserId(), id), url};
}

Player_upLoadPic_info toOwnPhoto(const Json::Value& entry) {
    Player_upLoadPic_info photo = ownPhoto(readInt(entry, "id"), readText(entry, "url"));
    photo.zanCount = readInt(entry, "zan");
    photo.commentCount = readInt(entry, "comment");
    photo.isNew = readBool(entry, "new");
    return photo;
}

Goods toBagEntry(const Json::Value& entry) {
    Goods goods{.parentID = readInt(entry, "parentID"),
                .id = readInt(entry, "itemID"),
                .qty = readInt(entry, "amount"),
                .toFail = readInt(entry, "toFail"),
                .imgID = readInt(entry, "imgID"),
                .exchange = readInt(entry, "exchange")};
    // An entry without its own image uses its item id: itemID 40 with imgID 0 gets image 40.
    if (goods.imgID == 0) goods.imgID = goods.id;
    // Parent 0 marks a whole item, any other value a piece of that parent. Only whole items get
    // time and ext1 from the reply.
    if (goods.parentID == 0) {
        goods.time = readLowBits(entry, "time");
        goods.ext1 = readInt(entry, "effect");
    }
    return goods;
}

// By selection: the order that this leaves within a set is the order in which its pieces are shown.
void sortByParent(std::vector<Goods>& pieces) {
    // The swap can reorder equal parents. Pieces A, B, C with parents 5, 5, 3 become C, B, A, so B
    // now stands before A. A stable sort would keep A before B and so change what is shown.
    for (auto next = pieces.begin(); next != pieces.end(); ++next) {
        std::ranges::iter_swap(next, std::ranges::min_element(next, pieces.end(), {}, &Goods::parentID));
    }
}

}  // namespace

Player_upLoadPic_info* LandProtocol::getplayupPic(int photoId) {
    // Searches from the back, so among equal ids the photo appended last is found. The pointer
    // holds only until ownPhotos_ changes.
    const auto last =
        std::ranges::find(ownPhotos_.rbegin(), ownPhotos_.rend(), photoId, &Player_upLoadPic_info::picId);
    return last == ownPhotos_.rend() ? nullptr : &*last;
}

void LandProtocol::deletePlayupPic(int photoId) {
    const auto first = std::ranges::find(ownPhotos_, photoId, &Player_upLoadPic_info::picId);
    if (first != ownPhotos_.end()) ownPhotos_.erase(first);
}

void LandProtocol::onPlayerData(Result result) {
    PlayerDataResult outcome = PlayerDataResult::Refused;
    if (readText(result, "func") == "playerdata") {
        parsePlayData(result);
        // The head picture case has to be tested before plain success, which would otherwise catch
        // it too.
        outcome = PlayerDataResult::Loaded;
    } else if (readBool(result, "success") && has(result, "img")) {
        UserInfo::getInstance()->setHeadUrl(readText(result, "img"));
        outcome = PlayerDataResult::UpdatedWithHead;
    } else if (readBool(result, "success")) {
        outcome = PlayerDataResult::Updated;
    }
    post(profileScreen(), NET_SUC_PLAYER_DATA, outcome);
}

void LandProtocol::parsePlayData(Result result) {
    UserInfo* user = UserInfo::getInstance();
    const Json::Value& base = member(result, "base");
    // Everything below writes to the logged-in user, so data about another player has to stop
    // here.
    if (readInt(base, "id") != user->getUserId()) return;
    readProfile(base, *user);
    takeExperience(base);
    user->setHeadUrl(readText(base, "img"));
    user->setUpLoadPicCnt(readInt(result, "hallCount"));
    user->setUpLoadPicMax(readInt(result, "allHallCount"));
    user->setIsBind(readBool(result, "isBind"));

    const Json::Value& counts = member(result, "countData");
    readStatistics(counts, *user);
    user->setGiveChipTime(readInt(counts, "giveChip"));
    user->setGiveGiftTime(readInt(counts, "giveGift"));
    user->setHistoryMostChip(readChips(counts, "bigChip"));

    ownPhotos_ = readList(result, "imgHall", toOwnPhoto);
}

void LandProtocol::onUpload(Result result) {
    if (!readBool(result, "success")) return post(profileScreen(), NET_ERR_GAME);
    parseUpLoadPic(result);
    post(profileScreen(), NET_SUC_UPLOAD_PHOTO);
}

void LandProtocol::parseUpLoadPic(Result result) {
    const std::string url = readText(result, "img");
    switch (readEnum<UploadKind>(result, "type")) {
        case UploadKind::Head: UserInfo::getInstance()->setHeadUrl(url); break;
        // The new photo gets only id, name and URL from the reply; its counts are not read.
        case UploadKind::Photo: setplayerUpPic(ownPhoto(readInt(result, "hallID"), url)); break;
    }
}

void LandProtocol::onPhotoReply(Result result) {
    const PhotoFunc func = readPhotoFunc(result);
    // Details are taken without looking at success; the other functions post nothing when refused.
    if (func == PhotoFunc::Details) {
        parseImgDetails(result);
        return post(profileScreen(), NET_SUC_PHOTO_DETAILS);
    }
    if (!readBool(result, "success")) return;
    if (func == PhotoFunc::Like) post(profileScreen(), NET_SUC_PHOTO_LIKE);
    if (func == PhotoFunc::Comment) post(profileScreen(), NET_SUC_PHOTO_COMMENT);
    if (func == PhotoFunc::Delete) post(profileScreen(), NET_SUC_PHOTO_DELETE);
}

void LandProtocol::parseImgDetails(Result result) {
    const Json::Value& base = member(result, "base");
    // A page continues the record only if it is the same photo and comments are still lacking: 10
    // of 25 held means append, 25 of 25 means start afresh. This is decided before readPhoto() is
    // given the record to fill.
    const bool isNextPage = photoDetails_ && photoDetails_->id == readInt(base, "id") &&
                            std::ssize(photoDetails_->comments) < photoDetails_->commentCount;
    if (!isNextPage) photoDetails_.emplace();
    readPhoto(base, *photoDetails_);
    appendComments(result, *photoDetails_);
}

void LandProtocol::parseItemsList(Result result) {
    ItemVector& bag = bag_.emplace();
    std::vector<Goods> pieces;
    for (const Goods& entry : readList(result, "items", toBagEntry)) {
        (entry.parentID == 0 ? bag.items : pieces).push_back(entry);
    }
    // The loop below adds each piece to the last list, which is right only while pieces of one
    // parent stand together. Parents 3, 3, 5 give two lists; in the order 3, 5, 3 the last piece
    // would land in the list of 5.
    sortByParent(pieces);
    for (const Goods& piece : pieces) {
        if (!bag.getItemPieceVetorByParentID(piece.parentID)) bag.pieceLists.emplace_back();
        bag.pieceLists.back().pieces.push_back(piece);
    }
    post(profileScreen(), NET_SUC_ITEMS);
}

void LandProtocol::parseItemsExchange(Result result) {
    const int id = readInt(result, "itemID");
    const Goods gained{
        .id = id, .qty = readInt(result, "amount"), .imgID = id, .success = readBool(result, "success")};
    // Without a held bag there is nothing to update, yet the screen still gets the result, refused
    // or not.
    if (bag_ && gained.success) {
        if (bag_->getGoodsByItemID(id)) {
            bag_->addGoodsMount(id, gained.qty);
        } else {
            bag_->items.push_back(gained);
        }
        // The change is -1 however many items were gained: an amount of 2 adds 2 to the item and
        // still passes -1 here.
        bag_->addGoodsPieceMount(id, -1);
    }
    post(profileScreen(), NET_SUC_ITEM_EXCHANGE, gained);
}
