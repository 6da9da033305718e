// The user's own profile, and the pages of another player's card.

#include <algorithm>

#include "PracticeServer/Requests/Routes.h"

namespace practice {
namespace {

using namespace catalogue;

// Takes the place of each hidden statistic that is not a string.
constexpr int kHidden = -1;
// The "roomid" of a player who is at no hold'em table.
constexpr int kNoRoom = -1;

// Shared by the user's own profile and the card that others open, so a key added here is shown to
// both, as the purse is.
Json::Value identity(const World& world, const Account& player) {
    return withPurse(object({{"id", player.id},
                             {"name", player.name},
                             {"sign", player.signature},
                             {"img", world.headUrl(player)},
                             {"sex", player.sex},
                             {"address", player.address},
                             {"level", player.level},
                             {"exp", player.experience},
                             {"needExp", experienceToFinish(player.level)}}),
                     player);
}

// Losses are derived, not counted: 50 hands played and 18 won give 32. statisticsPage blanks these
// values by their JSON type, so a new key needs no extra code there.
Json::Value statistics(const Account& player) {
    return object({{"win", tally(player, Tally::HandsWon)},
                   {"loss", tally(player, Tally::HandsPlayed) - tally(player, Tally::HandsWon)},
                   {"winRate", percentOfHands(player, Tally::HandsWon)},
                   {"show", percentOfHands(player, Tally::Showdowns)},
                   {"flod", percentOfHands(player, Tally::Folds)},
                   {"allin", percentOfHands(player, Tally::AllIns)},
                   {"mostWin", tally(player, Tally::BiggestWin)},
                   {"bigChip", tally(player, Tally::MostChips)},
                   {"giveChip", tally(player, Tally::ChipGifts)},
                   {"giveGift", tally(player, Tally::Expressions)},
                   {"bestCard", player.bestHand}});
}

// Does not ask who may see the photos; photoPage does that before it calls this. Both URL keys
// carry the same address, and "new" goes out as 0 or 1, not as a boolean.
Json::Value photoList(const World& world, const Account& owner) {
    return arrayOf(owner.photos, [&](const Photo& photo) {
        return object({{"id", photo.id},
                       {"idBgt", owner.id},
                       {"url", world.url(photo.path)},
                       {"imgUrl", world.url(photo.path)},
                       {"zan", photo.likedBy.size()},
                       {"comment", photo.comments.size()},
                       {"new", int{photo.isNew}}});
    });
}

Json::Value ownProfile(Call& call) {
    const Account& user = call.user();
    return object({{"base", identity(call.world, user)},
                   {"countData", statistics(user)},
                   {"imgHall", photoList(call.world, user)},
                   {"hallCount", user.photos.size()},
                   {"allHallCount", photoLimit(user)},
                   {"isBind", user.isBound}});
}

// An update names one thing. Those of the name and the sex carry an empty "sign", which means nothing.
Json::Value updateProfile(Call& call) {
    Account& user = call.user();
    // The name and the sex must be tested before the signature, or their empty "sign" would wipe
    // it. In the last branch an empty "sign" is taken at its word and clears the signature.
    if (const std::string name = call.text("name"); !name.empty()) {
        // The user is left out of the comparison, so sending one's present name again is accepted.
        const auto hasIt = [&](const Account* player) { return player != &user && player->name == name; };
        refuseUnless(std::ranges::none_of(call.world.players(), hasIt), "STR_PERSONAL_NAME_REPEAK");
        user.name = name;
    } else if (call.has("sex")) {
        // Out-of-range numbers move to the nearest end: 7 is stored as 2, and -1 as 0.
        user.sex = std::clamp<std::int64_t>(call.number("sex"), 0, 2);
    } else {
        user.signature = call.text("sign");
    }
    return success();
}

// Builds the address anew from the parts that are not empty, with a dot between them: "Thailand",
// "" and "Bangkok" give "Thailand.Bangkok". If all three are empty, the stored address ends up
// empty.
Json::Value updateAddress(Call& call) {
    std::string& address = call.user().address;
    address.clear();
    for (const char* key : {"country", "administrative_area", "locality"}) {
        if (!call.text(key).empty()) address += (address.empty() ? "" : ".") + call.text(key);
    }
    return with(success(), {{"address", address}});
}

Json::Value updatePrivacy(Call& call) {
    Account& user = call.user();
    user.allowsFollowing = call.number("followFlag") != 0;
    user.allowsInvitations = call.number("invateFlag") != 0;
    // Clamped before the cast, so a number beyond Everybody counts as Everybody and a negative one
    // as 0.
    user.photoAudience = PhotoAudience(
        std::clamp<std::int64_t>(call.number("photoFlag"), 0, static_cast<int>(PhotoAudience::Everybody)));
    return success();
}

// The lookup refuses an unknown id before anything is stored. The report is kept with the user who
// made it, and infoPage reads it back as "isCanReport"; the reported account is not changed.
Json::Value reportHead(Call& call) {
    call.user().reportedHeads.insert(call.other("bePlayerId").id);
    return success();
}

// Mixes two accounts: the identity, the sums and the room belong to the player on the card, while
// friendship, reports, today's gift and the throwable things are the viewer's.
Json::Value infoPage(Call& call) {
    const Account& user = call.user();
    const Account& player = call.other();
    std::size_t likes = 0;
    std::size_t comments = 0;
    for (const Photo& photo : player.photos) {
        likes += photo.likedBy.size();
        comments += photo.comments.size();
    }
    // Every thing shows the same count, because all of them draw on the viewer's one stock of
    // kExpression.
    const auto thing = [&](int id) {
        return object({{"faceID", id}, {"count", amountOf(user, kExpression)}});
    };
    const Table* table = call.rooms.tableOf(player.id);
    // A player at a pok deng table is shown as being in no room, with a big blind of 0. The null
    // test must come first, since tableOf gives null for a player at no table.
    const bool isAtTable = table && table->game() == Game::Holdem;
    return with(identity(call.world, player), {{"isFrd", user.friends.contains(player.id)},
                                               {"isCanReport", !user.reportedHeads.contains(player.id)},
                                               {"zan", likes},
                                               {"comment", comments},
                                               {"give", tally(player, Tally::ChipGifts)},
                                               {"showGive", int{!user.giftedToday.contains(player.id)}},
                                               {"followFlag", int{player.allowsFollowing}},
                                               {"roomid", isAtTable ? table->id() : kNoRoom},
                                               {"big", isAtTable ? table->stakes().bigBlind : 0},
                                               {"face", arrayOf(kThrownThings, thing)}});
}

// Owners always see their own wall as open to everybody, whatever they set for others. For a
// viewer who is kept out, "imgHall" is missing altogether rather than empty, and "photoFlag"
// carries the owner's setting.
Json::Value photoPage(Call& call) {
    const Account& owner = call.other();
    const PhotoAudience audience = owner.id == call.player ? PhotoAudience::Everybody : owner.photoAudience;
    Json::Value page = object({{"photoFlag", static_cast<int>(audience)}});
    if (owner.showsPhotosTo(call.player)) page["imgHall"] = photoList(call.world, owner);
    return page;
}

// Rounds up, so 2.3 seconds left are reported as 3. The result is 0 only once the time has run
// out, which lets statisticsPage and useTrueEye use it as their test for a closed page.
std::int64_t secondsStillOpen(Call& call) {
    const std::int64_t until = call.user().statisticsOpenUntil[call.other().id];
    return std::max<std::int64_t>(0, until - call.world.now() + kSecond - 1) / kSecond;
}

// Another player's statistics are hidden until a true eye is spent on them.
Json::Value statisticsPage(Call& call) {
    const Account& player = call.other();
    Json::Value page = statistics(player);
    if (player.id != call.player && secondsStillOpen(call) == 0) {
        // Hides the values but keeps every key and its kind: strings become blank, all else
        // kHidden. This has to run before the id, the item count and the time are added below, or
        // they would be hidden too.
        for (Json::Value& value : page) value = value.isString() ? Json::Value("") : Json::Value(kHidden);
    }
    return with(page, {{"id", player.id},
                       {"itemCount", amountOf(call.user(), kTrueEye)},
                       {"time", secondsStillOpen(call)}});
}

// An eye is spent only while the page is closed, so a repeated request costs nothing and does not
// prolong the time. If spend throws, the page stays closed. The reply is the statistics page
// itself, by then with its real values.
Json::Value useTrueEye(Call& call) {
    if (secondsStillOpen(call) == 0) {
        spend(call.user(), kTrueEye, 1, "STR_ITEM_TUREEYE_NULL");
        call.user().statisticsOpenUntil[call.other().id] = call.world.now() + kTrueEyeMinutes * kMinute;
    }
    return statisticsPage(call);
}

// Lists what the player has claimed; an achievement that is reached but not yet claimed does not
// appear.
Json::Value achievementPage(Call& call) {
    const Account& player = call.other();
    const auto entry = [&](int id) { return object({{"achieveId", id}, {"playerID", player.id}}); };
    return object({{"achieve", arrayOf(player.claimedAchievements, entry)}});
}

// The house pays, once a day for each friend.
Json::Value giveFreeChips(Call& call) {
    Account& user = call.user();
    Account& player = call.other();
    // Friendship is tested first, so a stranger's id never enters giftedToday. The insertion is
    // test and record in one: it fails for a friend who already had today's gift.
    if (!user.friends.contains(player.id) || !user.giftedToday.insert(player.id).second)
        return success(false);
    // The chips travel as mail, and nothing is taken from the user's purse. The tally counts
    // gifts, not chips, and is what the profile shows as "giveChip".
    call.world.deliver(player, {.kind = Mail::Kind::ChipGift, .sender = user.id, .chips = kFriendGiftChips});
    count(call.world, user, Tally::ChipGifts);
    return success();
}

// Other files also have routes named "player_data". findRoute takes the first match, so each pair
// of name and func must stay unique across all of them.
constexpr Route kRoutes[]{
    {"player_data", "playerdata", ownProfile},
    {"player_data", "update", updateProfile},
    {"player_data", "update_player_addr", updateAddress},
    {"player_data", "player_set", updatePrivacy, Route::Reply::AsFunc},
    {"player_data", "headimg_reprot", reportHead, Route::Reply::AsFunc},
    {"player_interaction", "1", infoPage},
    {"player_interaction", "2", photoPage},
    {"player_interaction", "3", statisticsPage},
    {"player_interaction", "4", achievementPage},
    {"player_interaction", "5", giveFreeChips},
    {"player_interaction", "7", useTrueEye},
};

}  // namespace

Routes profileRoutes() {
    return kRoutes;
}

}  // namespace practice
