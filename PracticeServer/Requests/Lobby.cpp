// The lobby: its counters, the player wall, free chips, activities and announcements.

#include "PracticeServer/Requests/Lobby.h"

#include <algorithm>

namespace practice {
namespace {

using namespace catalogue;

// Activities and announcements share this type, but their replies name the text differently:
// "text" for the one, "context" for the other.
struct Article {
    const char* title;
    const char* text;
};

// Activity n, from 1, has the tile "activity_<n>.png" in the lobby and "banner_<n>.png" on its page.
constexpr Article kActivities[]{
    {"Seven days of gifts",
     "Come back every day and turn over the next card. The gifts grow through the week, and the seventh day "
     "brings "
     "20 diamonds.\n\nMiss a day and the week starts again."},
    {"Collect the pieces",
     "Any hand that you play may drop a piece. Collect all five pieces of a set and exchange them, under "
     "Items in "
     "your profile, for voice messages, expressions or true eyes."},
};

// The texts repeat figures that the code takes from constants, such as the free chips and how
// often a day they are given. Whoever changes a constant has to change the words as well.
constexpr Article kAnnouncements[]{
    {"Welcome to the card room",
     "This is a practice room. The chips are play money, and every player whose name begins with \"Bot\" is "
     "played "
     "by the computer.\n\nNothing is kept when the practice server stops."},
    {"How hands rank",
     "From best to worst: royal flush, straight flush, four of a kind, full house, flush, straight, three of "
     "a kind, "
     "two pairs, one pair, high card.\n\nEqual hands split the pot."},
    {"Out of chips?",
     "When you can no longer buy in at the smallest table, the house gives you 4,000 chips, up to three "
     "times a day."},
    {"Be a good sport",
     "Keep the chat friendly. You can mute a player from their card at the table, and report a picture that "
     "does "
     "not belong here."},
};

// The number is the activity's id, counted from 1: "banner" and 2 give "/pictures/banner_2.png".
std::string pictureUrl(const World& world, const std::string& kind, int activity) {
    return world.url("/pictures/" + kind + "_" + std::to_string(activity) + ".png");
}

// Used both to offer the gift and to hand it out, so the two can't disagree. Watching a table is
// no obstacle, only a seat is. The first of the stakes is taken for the smallest, so that list
// must stay in rising order. The daily count goes back to 0 when a login begins a new day.
bool mayTakeAlms(CardRoom& rooms, const Account& user) {
    const Table* table = rooms.tableOf(user.id);
    const bool isSeated = table && table->seatOf(user.id) != kNoSeat;
    return !isSeated && user.chips < kStakes.front().leastBuyIn && user.almsTakenToday < kAlmsPerDay;
}

// Everybody else, the highest first.
template <typename Rank>
Json::Value wall(World& world, const Account& user, Rank rank) {
    // The rank may be a number or a yes or no, as true sorts before false. Nobody is dropped for a
    // low rank, and equals keep the order of the world's list.
    std::vector<Account*> players = world.players();
    // Compares addresses, so the user passed in must be the world's own object; a copy would stay
    // on the wall.
    std::erase(players, &user);
    std::ranges::stable_sort(players, std::greater{}, [&](const Account* player) { return rank(*player); });
    return arrayOf(players, [&](const Account* player) {
        return object({{"idBgt", player->id}, {"SinaBlogHeadPortrait", world.headUrl(*player)}});
    });
}

// Strangers come first and friends follow them.
Json::Value recommended(World& world, const Account& user) {
    return wall(world, user, [&](const Account& player) { return !user.friends.contains(player.id); });
}

Json::Value recommendedWall(Call& call) {
    return object({{"pList", recommended(call.world, call.user())}});
}

// Players with the user's address come first, and all the others still follow.
Json::Value nearbyWall(Call& call) {
    const auto isNear = [&](const Account& player) { return player.address == call.user().address; };
    return object({{"pList", wall(call.world, call.user(), isNear)}});
}

Json::Value activeWall(Call& call) {
    const auto activity = [](const Account& player) { return tally(player, Tally::SecondsPlayed); };
    return object({{"pList", wall(call.world, call.user(), activity)}});
}

Json::Value refresh(Call& call) {
    const Account& user = call.user();
    // Some keys differ from the login reply's by their spelling: the count of players is
    // "onLineCount" here and "onlineCount" there.
    return with(lobbyState(call.world, call.rooms, user),
                {{"chipAmount", user.chips},
                 {"diamondAmount", user.diamonds},
                 {"onLineCount", onlineCount(call.world)},
                 {"friendImgs", friendsWithNewPhotos(call.world, user)}});
}

Json::Value takeAlms(Call& call) {
    Account& user = call.user();
    // Decided once and before the grant, because the new chips and the raised count would change
    // the answer. When nothing is due, the reply says false and still carries the purse.
    const bool isDue = mayTakeAlms(call.rooms, user);
    if (isDue) {
        ++user.almsTakenToday;
        grant(call.world, user, kChips, kAlmsChips);
    }
    return withPurse(success(isDue), user);
}

Json::Value activityDetails(Call& call) {
    const std::int64_t id = call.number("activityId");
    // Ids start at 1, so the check has to exclude 0 as well as what lies past the end before the
    // id is used as an index.
    refuseUnless(id >= 1 && id <= std::ssize(kActivities), "STR_REQUEST_REFUSED");
    const Article& activity = kActivities[id - 1];
    return object({{"title", activity.title},
                   {"text", activity.text},
                   {"picture", pictureUrl(call.world, "banner", id)}});
}

Json::Value announcements(Call& call) {
    const auto entry = [](const Article& article) {
        return object({{"title", article.title}, {"context", article.text}});
    };
    return object(
        {{"listImg", call.world.url(kAnnouncementsPicture)}, {"list", arrayOf(kAnnouncements, entry)}});
}

constexpr Route kRoutes[]{
    {"player_data", "player_new_data", refresh},
    {"player_data", "player_defalut", recommendedWall},
    {"player_data", "player_address", nearbyWall},
    {"player_data", "player_alive", activeWall},
    {"player_data", "player_alms", takeAlms},
    {"game_sys", "activity_details", activityDetails},
    {"sys_notice", "notice_list", announcements, Route::Reply::AsFunc},
};

}  // namespace

Routes lobbyRoutes() {
    return kRoutes;
}

// Shows the account as it is at the moment of the call, so a caller makes its changes first.
// "msgCount" takes in unread mail of every kind. After two gifts "almsQry" is 3; it goes on to
// count one past the last gift, and "almsFlag" is then false.
Json::Value lobbyState(World& world, CardRoom& rooms, const Account& user) {
    return object({{"img", world.headUrl(user)},
                   {"msgCount", std::ranges::count(user.mail, Mail::State::Unread, &Mail::state)},
                   {"playTimes", tally(user, Tally::HandsPlayed)},
                   {"almsFlag", mayTakeAlms(rooms, user)},
                   {"almsQry", user.almsTakenToday + 1},  // which of today's gifts is on offer
                   {"almsChip", kAlmsChips},
                   {"pList", recommended(world, user)}});
}

Json::Value friendsWithNewPhotos(World& world, const Account& user) {
    // Made as an array from the start, so that a user without such friends gets an empty list and
    // not null.
    Json::Value list(Json::arrayValue);
    for (const int id : user.friends) {
        if (world.at(id).hasNewPhoto()) list.append(playerEntry(world, world.at(id)));
    }
    return list;
}

// The ids sent here are the ones that activityDetails accepts, as both count through the same
// table from 1.
Json::Value activityList(const World& world) {
    Json::Value list(Json::arrayValue);
    for (int id = 1; id <= std::ssize(kActivities); ++id) {
        list.append(object({{"id", id}, {"picture", pictureUrl(world, "activity", id)}}));
    }
    return list;
}

// Computer players count like people as long as they are marked online.
int onlineCount(World& world) {
    return std::ranges::count(world.players(), true, &Account::isOnline);
}

}  // namespace practice
