/*
 * Handles the goods list, purchases, activity details, notices and the login award, each as a
 * request and a reply handler that posts a record to the receiver. Replies that can change what
 * the user owns pass through takePurse before their notice goes out. A purchase may also raise the
 * user's count of voice items.
 */
#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/Records/Goods.h"
#include "Classes/Client/Records/NoticeRecords.h"
#include "Classes/Client/Records/RewardRecords.h"
#include "Classes/Client/Records/ShownTexts.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Client/Wire/Requests.h"
#include "Classes/Client/Wire/Results.h"
#include "Classes/Engine/Device/DeviceFacts.h"

using namespace json;
using namespace wire;
using results::post;

namespace {

// Both ends belong to the range: 403000 and 403999 count as voice items, 404000 does not.
constexpr int kFirstVoiceItem = 403000;
constexpr int kLastVoiceItem = 403999;

// The picture has no key of its own, so imgID repeats the id. The initializers must keep the order
// in which Goods declares its members, or this does not compile.
Goods toOffer(const Json::Value& entry) {
    return {.id = readInt(entry, "id"),
            .qty = readInt(entry, "qty"),
            .imgID = readInt(entry, "id"),
            .price = readReal(entry, "price"),
            .priceType = readEnum<Goods::Currency>(entry, "priceType"),
            .seq = readInt(entry, "seq"),
            .newFlag = readEnum<Goods::Badge>(entry, "newFlag"),
            .type = readInt(entry, "type"),
            .version = readText(entry, "version"),
            .ext1 = readInt(entry, "ext1"),
            .ext2 = readInt(entry, "ext2"),
            .ext3 = readInt(entry, "ext3"),
            .flagImg = readText(entry, "flagImg")};
}

}  // namespace

void ClientProtocol::req_goodsList() {
    request("goods_handler", object({{"func", "goods_list"}}));
}

void ClientProtocol::on_goodList(Body result) {
    GoodsVector shop{readText(result, "time"), readList(result, "items", toOffer)};
    // Versions are compared as texts, so "1.10" is older than "1.2".
    std::erase_if(shop.goods, [](const Goods& offer) { return offer.version > GetGameVersion(); });
    // Comes before the post, so whatever it records is in place when the receiver is notified.
    takePurse(result);
    post(receiver(), NET_SUC_GOODS_LIST, shop);
}

void ClientProtocol::req_goodsBuy(int goodsId) {
    request("goods_handler", object({{"func", "item_buy"}, {"itemID", goodsId}}));
}

void ClientProtocol::on_goodBuy(Body result) {
    takePurse(result);
    Goods bought{.price = readReal(result, "newPrice"), .success = readBool(result, "success")};
    // After a failed purchase the id and quantity keep the defaults of Goods. The range test below
    // runs all the same and relies on the default id lying outside the voice items.
    if (bought.success) {
        bought.id = bought.imgID = readInt(result, "itemID");
        bought.qty = readInt(result, "qty");
    }
    if (bought.id >= kFirstVoiceItem && bought.id <= kLastVoiceItem) {
        UserInfo* user = UserInfo::getInstance();
        // The new count is worked out here from the one held and the quantity bought, so handling
        // the same reply twice would add it twice.
        user->setVoiceItemNumber(addCount(user->getVoiceItemNumber(), bought.qty));
    }
    // Posted for failures too, so the receiver has to look at success before treating the goods as
    // bought.
    post(receiver(), NET_SUC_GOODS_BUY, bought);
}

void ClientProtocol::req_activeDetails(int activityId) {
    request("game_sys", object({{"func", "activity_details"}, {"activityId", activityId}}));
}

// Text and title are read with a length limit each; the picture is read as plain text.
void ClientProtocol::on_activeDetails(Body result) {
    post(receiver(), NET_SUC_ACTIVITY,
         ActiveDetails{readShownText(result, "text", kLongestArticle),
                       readShownText(result, "title", kLongestTitle), readText(result, "picture")});
}

void ClientProtocol::req_sysAnouncement() {
    request("sys_notice", object({{"func", "notice_list"}}));
}

void ClientProtocol::on_sysAnouncement(Body result) {
    // Converts one entry of "list"; readList applies it to build the announcements.
    const auto toNotice = [](Body entry) {
        return Announcement{readShownText(entry, "context", kLongestArticle),
                            readShownText(entry, "title", kLongestTitle)};
    };
    post(receiver(), NET_SUC_NOTICE_LIST,
         AnnouncementList{readText(result, "listImg"), readList(result, "list", toNotice)});
}

void ClientProtocol::req_recevieLoginAward() {
    request("player_data", object({{"func", "reciveLoginAward"}}));
}

// The reply names the item, its picture and the amount, and these are passed on for display
// without being added to any count here.
void ClientProtocol::on_recevieLoginAward(Body result) {
    takePurse(result);
    post(receiver(), NET_SUC_LOGIN_AWARD,
         ClaimedLoginAward{readInt(result, "itemId"), readInt(result, "awardItemImgId"),
                           readInt(result, "num")});
}
