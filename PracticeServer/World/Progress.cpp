/*
 * Applies what happens in play to an account. Chips and diamonds live in fields of their own and
 * other items in a map, which amountOf, grant and spend hide from callers. count adds to a tally
 * and advances the running tasks that watch it, whereas noteRecord only ever raises one.
 * rewardHand builds on these to pay out a hand, and describes in JSON what the account received.
 */
#include "PracticeServer/World/Progress.h"

#include <algorithm>

namespace practice {

using namespace catalogue;

namespace {

constexpr int kPieceDropPercent = 20;
constexpr const char* kTaskDoneCode = "2";

// Looks a key up without adding it, as operator[] would, so it also works on a const account.
template <typename Map>
typename Map::mapped_type valueOr0(const Map& map, typename Map::key_type key) {
    const auto found = map.find(key);
    return found == map.end() ? 0 : found->second;
}

void add(Account& account, int item, std::int64_t amount) {
    if (item == kChips) {
        account.chips += amount;
    } else if (item == kDiamonds) {
        account.diamonds += amount;
    } else {
        account.items[item] += amount;
    }
}

}  // namespace

std::int64_t amountOf(const Account& account, int item) {
    if (item == kChips) return account.chips;
    return item == kDiamonds ? account.diamonds : valueOr0(account.items, item);
}

void grant(World& world, Account& account, int item, std::int64_t amount) {
    if (item == kExperienceCard) {
        std::int64_t& expiry = account.itemExpiry[item];
        // Time is added to whichever is later, the old expiry or now: a card granted with 10
        // minutes left keeps those 10, and one granted after the expiry counts from now.
        expiry = std::max(expiry, world.now()) + amount * kExperienceCardMinutes * kMinute;
    } else {
        add(account, item, amount);
    }
    noteRecords(account);
}

void spend(Account& account, int item, std::int64_t amount, const char* code) {
    // Throws before anything is taken, so a refused purchase leaves the account as it was.
    refuseUnless(amountOf(account, item) >= amount, code);
    add(account, item, -amount);
}

int minutesLeft(const World& world, const Account& account, int item) {
    // Rounds up, so that above 0 means still running: 61 seconds left give 2, one second gives 1.
    // An item without an expiry gives 0.
    return std::max<std::int64_t>(0, valueOr0(account.itemExpiry, item) - world.now() + kMinute - 1) /
           kMinute;
}

int friendLimit(const Account& account) {
    return kFirstFriendLimit + amountOf(account, kFriendPlaces);
}

int photoLimit(const Account& account) {
    return kFirstPhotoLimit + amountOf(account, kPhotoPlaces);
}

std::int64_t tally(const Account& account, Tally which) {
    return valueOr0(account.tallies, which);
}

double percentOfHands(const Account& account, Tally which) {
    // Dividing by at least 1 keeps an account without hands from dividing by zero.
    return 100.0 * tally(account, which) / std::max<std::int64_t>(1, tally(account, Tally::HandsPlayed));
}

void count(World& world, Account& account, Tally which, std::int64_t amount) {
    account.tallies[which] += amount;
    for (auto& [id, progress] : account.tasks) {
        const Task& running = task(id);
        // Tasks that already reached their goal are passed over, so the message goes out once for
        // each.
        if (running.tally != which || progress >= running.goal) continue;
        // Progress stops at the goal: 9 of 10 plus 5 gives 10. It is stored before the message is
        // built, so finishedTasks counts this task too.
        progress = std::min<std::int64_t>(progress + amount, running.goal);
        if (progress < running.goal) continue;
        world.messenger().respond(
            account.id, "message",
            object({{"code", kTaskDoneCode}, {"taskID", id}, {"finishQry", finishedTasks(account).size()}}));
    }
}

void noteRecord(Account& account, Tally which, std::int64_t value) {
    account.tallies[which] = std::max(tally(account, which), value);
}

void noteRecords(Account& account) {
    noteRecord(account, Tally::MostChips, account.chips);
    noteRecord(account, Tally::Friends, account.friends.size());
    noteRecord(account, Tally::Photos, account.photos.size());
    noteRecord(account, Tally::Level, account.level);
}

const Task& task(int id) {
    // The id must be one of kTasks, as the search result is used unchecked.
    return *std::ranges::find(kTasks, id, &Task::id);
}

const Task& giveNextTask(Account& account) {
    for (;;) {
        // Goes round kTasks in order, and emplace fails for a task the account still has, which
        // moves on to the next. At least one task must be free, or the loop does not end.
        const Task& next = kTasks[account.tasksGiven++ % kTasks.size()];
        if (account.tasks.emplace(next.id, 0).second) return next;
    }
}

std::vector<int> finishedTasks(const Account& account) {
    std::vector<int> ids;
    for (const auto& [id, progress] : account.tasks) {
        if (progress >= task(id).goal) ids.push_back(id);
    }
    return ids;
}

int experienceToFinish(int level) {
    constexpr int kPerLevel = 20;
    return kPerLevel * level;
}

Json::Value rewardHand(World& world, Account& account, int experience) {
    if (minutesLeft(world, account, kExperienceCard) > 0) experience *= kExperienceCardEffect;
    // The client counts at most one new level a hand.
    experience = std::min(experience, experienceToFinish(account.level));
    Json::Value drop = object({{"uid", account.id}, {"exp", experience}});

    account.experience += experience;
    if (account.experience >= experienceToFinish(account.level)) {
        // Subtracts the need of the old level, then raises it: at level 3, 55 plus a gain of 60
        // makes 115, less 60 leaves 55 of the 80 for level 4. With the gain capped above, one step
        // is enough.
        account.experience -= experienceToFinish(account.level++);
        const int award = kChipsPerNewLevel * account.level;
        // grant also calls noteRecords, which brings the Level tally up to date.
        grant(world, account, kChips, award);
        drop = with(drop, {{"level", account.level}, {"awardID", kChips}, {"award", award}});
    }
    // Read after the level may have risen, so it tells the need of the level the player is on now.
    drop["needExp"] = experienceToFinish(account.level);

    Dice& dice = world.dice();
    if (dice.chance(kPieceDropPercent)) {
        const Recipe& recipe = kRecipes[dice.between(0, kRecipes.size() - 1)];
        const int piece = recipe.firstPiece + dice.between(0, kPiecesPerItem - 1);
        grant(world, account, piece, 1);
        drop["item"] = piece;
    }
    return drop;
}

void befriend(Account& one, Account& other) {
    one.friends.insert(other.id);
    other.friends.insert(one.id);
    noteRecords(one);
    noteRecords(other);
}

void acceptFriend(World& world, Account& asked, Account& asker) {
    befriend(asked, asker);
    world.deliver(asker, {.kind = Mail::Kind::RequestAccepted, .sender = asked.id});
}

}  // namespace practice
