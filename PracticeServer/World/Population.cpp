/*
 * Fills the world's accounts: a fixed cast of computer players, and persons who start with
 * friends, tasks, pieces and mail. Names, places and privacy settings follow from a player's
 * index, while careers, likes and the number of comments are drawn from the world's dice, so they
 * depend on the seed and on the order of the draws. addComputerPlayers has to run before
 * addPerson, which looks up the first computer players by id to make them friends.
 */
#include "PracticeServer/World/Population.h"

#include <array>

#include "PracticeServer/Rules/Cards.h"
#include "PracticeServer/World/Progress.h"

namespace practice {
namespace {

using namespace catalogue;

// A computer player's id is this plus its index in kAnimals, so the 36 animals take 101 to 136.
// Persons are numbered from 10001, and the two ranges must not meet.
constexpr int kFirstComputerId = 101;
constexpr int kPhotoPictures = 12;
constexpr int kPersonHeads = 4;

// Each has the head picture "head_<animal>.jpg".
constexpr std::array kAnimals{
    "Fox",    "Panda",  "Tiger",  "Koala",   "Frog",    "Lion",    "Owl",    "Wolf",    "Bear",
    "Rabbit", "Monkey", "Cat",    "Dog",     "Pig",     "Cow",     "Mouse",  "Hamster", "Penguin",
    "Chick",  "Horse",  "Zebra",  "Dragon",  "Whale",   "Octopus", "Turtle", "Raccoon", "Boar",
    "Duck",   "Eagle",  "Parrot", "Dolphin", "Giraffe", "Gorilla", "Otter",  "Sloth",   "Unicorn"};
constexpr std::array kPlaces{
    "Portugal.Lisbon", "Canada.Ontario.Toronto",      "Japan.Osaka", "Kenya.Nairobi", "Norway.Bergen",
    "Chile.Santiago",  "Australia.Victoria.Melbourne"};
constexpr std::array kSignatures{
    "A computer player with a soft spot for flushes.", "I never bluff. That was a bluff.",
    "Here for the cards, staying for the chat.", "Patience pays the biggest pots.", "Shuffle up and deal!"};
constexpr std::array kComments{"What a view!", "Love this one.", "Where was this taken?",
                               "Beautiful colours.", "Take me with you next time!"};
constexpr std::array kBestHands{"Ah Kh Qh Jh Th", "9s 9h 9c 9d Ks", "Qs Qd Qc 7h 7s", "8c 7c 6c 5c 4c",
                                "As Ad Ac Kh Kd"};

// While the cast is still being created this can pick an id that has no account yet. That works
// because likes and comments store just the id.
int anyComputer(World& world) {
    return kFirstComputerId + world.dice().between(0, kAnimals.size() - 1);
}

// The picture number wraps around the available files: 13 gives 13 % 12 + 1 = 2, so "photo_2.png".
Photo makePhoto(World& world, int picture) {
    constexpr int kMostLikes = 14, kMostComments = 4;
    Photo photo{.id = world.newId(),
                .path = "/pictures/photo_" + std::to_string(picture % kPhotoPictures + 1) + ".png"};
    for (int likes = world.dice().between(1, kMostLikes); likes > 0; --likes)
        photo.likedBy.insert(anyComputer(world));
    // The text moves on by one with each comment. As there are five texts and at most four
    // comments, none repeats under one photo.
    for (int left = world.dice().between(1, kMostComments); left > 0; --left) {
        photo.comments.push_back({anyComputer(world), kComments[(picture + left) % kComments.size()]});
    }
    return photo;
}

void inventCareer(Account& player, Dice& dice) {
    player.level = dice.between(2, 30);
    // Wealth grows with the square of the level: a draw of 40 gives 40 * 10 * 10 * 25 = 100,000
    // chips at level 10, but 400,000 at level 20.
    player.chips = std::int64_t{dice.between(10, 400)} * player.level * player.level * 25;
    player.diamonds = dice.between(0, 300);
    const int hands = player.level * dice.between(20, 60);
    // A whole percentage of the hands, rounded down: 15 percent of 310 is 46. Wins reach at most
    // 40 percent and folds 55, so together they stay below the hands played.
    const auto shareOfHands = [&](int least, int most) { return hands * dice.between(least, most) / 100; };
    // The entries draw from the dice in the order written, so adding or moving one changes the
    // later numbers for the same seed. MostChips is built on top of the current chips, so the
    // record is not below what the player owns.
    player.tallies = {{Tally::HandsPlayed, hands},
                      {Tally::HandsWon, shareOfHands(15, 40)},
                      {Tally::Showdowns, shareOfHands(20, 35)},
                      {Tally::Folds, shareOfHands(35, 55)},
                      {Tally::AllIns, shareOfHands(1, 8)},
                      {Tally::ChipsWon, player.chips / dice.between(2, 9)},
                      {Tally::BiggestWin, player.chips / dice.between(10, 20)},
                      {Tally::MostChips, player.chips + player.chips / dice.between(2, 5)},
                      {Tally::SecondsPlayed, dice.between(600, 20'000)},
                      {Tally::ChipGifts, dice.between(0, 40)},
                      {Tally::Expressions, dice.between(0, 90)},
                      {Tally::Level, player.level}};
    // Needs the tallies from above. Goals that the invented career already meets are marked as
    // claimed.
    for (const Achievement& achievement : kAchievements) {
        if (tally(player, achievement.tally) >= achievement.goal)
            player.claimedAchievements.insert(achievement.id);
    }
}

// A few keep their photos or their table to themselves, and every fifth is away.
void addComputerPlayer(World& world, int index) {
    const int id = kFirstComputerId + index;
    Account& player = world.accounts()[id] = {
        .id = id,
        .isComputer = true,
        .name = std::string("Bot ") + kAnimals[index],
        .signature = kSignatures[index % kSignatures.size()],
        .address = kPlaces[index % kPlaces.size()],
        .head = std::string("/pictures/head_") + kAnimals[index] + ".jpg",
        .sex = 1 + index % 2,
        .bestHand = cardCodes(parseCards(kBestHands[index % kBestHands.size()])),
        .isOnline = index % 5 != 4,
        .allowsFollowing = index % 9 != 8,
        .photoAudience = index % 7 == 6 ? PhotoAudience::Friends : PhotoAudience::Everybody};
    inventCareer(player, world.dice());
    // The first player shows 8 photos and the others 1 to 4. There is at least one for everybody,
    // which the call to back() below relies on.
    const int photos = index == 0 ? 8 : 1 + index % 4;
    // Each player starts five pictures after the one before: index 3 has four photos, numbered 15
    // to 18, which become "photo_4.png" to "photo_7.png".
    for (int i = 0; i < photos; ++i) player.photos.push_back(makePhoto(world, index * 5 + i));
    player.photos.back().isNew = index % 2 == 0;
}

void deliverFirstMail(World& world, Account& person, int firstStranger) {
    using enum Mail::Kind;
    const std::int64_t now = world.now();
    // Mails with a sender need no title, because deliver puts the sender's name there. The last
    // mail has no time and is stamped with the current one.
    const std::vector<Mail> oldestFirst{
        {.title = "How to play",
         .text =
             "Tap Play now to take a seat. Make the best five-card hand from your two cards and the five on "
             "the table, or bet so that everybody else folds. Good luck!",
         .time = now - 2 * kDay},
        {.kind = RequestAccepted, .sender = kFirstComputerId + 1, .time = now - kDay},
        {.kind = ChipGift, .sender = kFirstComputerId, .time = now - 5 * kHour, .chips = kFriendGiftChips},
        {.kind = FriendRequest, .sender = firstStranger, .time = now - 2 * kHour},
        {.kind = FriendRequest, .sender = firstStranger + 1, .time = now - kHour},
        {.title = "A welcome gift",
         .text = "Welcome to the card room! Here are 5,000 chips and 5 voice messages to get you started.",
         .items = {{kChips, 5'000}, {kVoice, 5}}},
    };
    // deliver puts each mail at the front, so going from oldest to newest leaves the newest on
    // top.
    for (const Mail& mail : oldestFirst) world.deliver(person, mail);
}

}  // namespace

std::vector<int> addComputerPlayers(World& world) {
    std::vector<int> ids;
    for (int index = 0; index < std::ssize(kAnimals); ++index) {
        addComputerPlayer(world, index);
        ids.push_back(kFirstComputerId + index);
    }
    return ids;
}

void addPerson(World& world, int id) {
    constexpr int kFirstFriends = 6;
    Account& person = world.accounts()[id] = {
        .id = id,
        .name = "Guest" + std::to_string(id),
        .head = "/pictures/head_person" + std::to_string(id % kPersonHeads + 1) + ".jpg",
        .chips = kFirstChips,
        .diamonds = kFirstDiamonds,
        .items = {{kVoice, kFirstVoices}, {kExpression, kFirstExpressions}, {kTrueEye, kFirstTrueEyes}}};
    // One set of pieces is complete, one nearly, and one just begun.
    for (int missing = 0; const Recipe& recipe : kRecipes) {
        // missing runs 0, 1, 3: the first recipe gets all its pieces, the second lacks its first
        // one, the third its first three. Once it reaches kPiecesPerItem, a recipe gets none.
        for (int piece = missing; piece < kPiecesPerItem; ++piece)
            person.items[recipe.firstPiece + piece] = 1;
        missing += missing + 1;
    }
    // befriend changes both accounts, so the computer players 101 to 106 gain a friend with each
    // new person.
    for (int i = 0; i < kFirstFriends; ++i) befriend(person, world.at(kFirstComputerId + i));
    noteRecords(person);
    while (person.tasks.size() < kRunningTasks) giveNextTask(person);
    // The strangers begin right after the friends, at 107, so the two friend requests come from
    // players who are not friends yet.
    deliverFirstMail(world, person, kFirstComputerId + kFirstFriends);
}

}  // namespace practice
