// Achievements, table tasks, the login award and the award for rating the app.

#include <algorithm>

#include "PracticeServer/Requests/Routes.h"

namespace practice {
namespace {

using namespace catalogue;

// The client offers the award only when the progress equals the goal, so it never passes it.
Json::Value achievementEntry(const Account& user, const Achievement& achievement) {
    // With a goal of 100 and a tally of 130, "currFinish" is 100. "finish" means that the award
    // was claimed, not merely that the goal was reached.
    return object({{"id", achievement.id},
                   {"desc", achievement.text},
                   {"currFinish", std::min(tally(user, achievement.tally), achievement.goal)},
                   {"condition", achievement.goal},
                   {"awardType", achievement.awardItem},
                   {"award", achievement.award},
                   {"finish", user.claimedAchievements.contains(achievement.id)}});
}

Json::Value listAchievements(Call& call) {
    const auto entry = [&](const Achievement& achievement) {
        return achievementEntry(call.user(), achievement);
    };
    return object({{"achieveList", arrayOf(kAchievements, entry)}});
}

// Tests the full tally, not the capped one that the client sees. An unknown id, a goal not reached
// and an award already claimed are all refused alike.
Json::Value claimAchievement(Call& call) {
    Account& user = call.user();
    const auto achievement = std::ranges::find(kAchievements, call.number("achieveID"), &Achievement::id);
    refuseUnless(achievement != kAchievements.end() && tally(user, achievement->tally) >= achievement->goal &&
                     !user.claimedAchievements.contains(achievement->id),
                 "STR_AWARD_NOT_DUE");
    // Must precede the reply, which reads this set to report the achievement as finished.
    user.claimedAchievements.insert(achievement->id);
    grant(call.world, user, achievement->awardItem, achievement->award);
    return achievementEntry(user, *achievement);
}

// The progress is a parameter because claimTask reports a fresh task at 0. "time" is filled only
// for tasks that count seconds played.
Json::Value taskEntry(const Task& running, std::int64_t progress) {
    return object({{"id", running.id},
                   {"desc", running.text},
                   {"time", running.tally == Tally::SecondsPlayed ? std::to_string(running.goal) : ""},
                   {"curr", progress},
                   {"schedule", running.goal},
                   {"award", running.chips},
                   {"img", kChips}});
}

// The account keeps only pairs of task id and progress; the text, goal and award are looked up by
// id.
Json::Value listTasks(Call& call) {
    const auto entry = [](const auto& running) { return taskEntry(task(running.first), running.second); };
    return object({{"tasks", arrayOf(call.user().tasks, entry)}});
}

// The reply is the task that takes its place.
Json::Value claimTask(Call& call) {
    Account& user = call.user();
    // Passing this check means the id is one of the user's finished tasks, so the lookup below
    // never meets an arbitrary number from the client.
    refuseUnless(std::ranges::count(finishedTasks(user), call.number("taskID")) > 0, "STR_AWARD_NOT_DUE");
    const Task& done = task(call.number("taskID"));
    // The next task is chosen while the finished one is still on the user's list. Erasing first
    // would make giveNextTask choose from a list without it.
    const Task& next = giveNextTask(user);
    user.tasks.erase(done.id);
    grant(call.world, user, kChips, done.chips);
    return taskEntry(next, 0);
}

Json::Value claimLoginAward(Call& call) {
    Account& user = call.user();
    // Reads and clears the flag in one step, so a second claim is refused.
    refuseUnless(std::exchange(user.loginAwardWaits, false), "STR_AWARD_NOT_DUE");
    // Login days count from 1, so day 1 takes entry 0. For a day outside the list, at() throws
    // instead of reading past the end.
    const LoginAward& award = kLoginAwards.at(user.loginDay - 1);
    grant(call.world, user, award.item, award.amount);
    // Built after the grant, so the purse in the reply is the one the user has now.
    return withPurse(
        object({{"itemId", award.item}, {"awardItemImgId", award.picture}, {"num", award.amount}}), user);
}

// The flag lets the award through once. Later requests also answer with success but send nothing.
// The chips come as an item in a mail, so the reply names no amount.
Json::Value claimRatingAward(Call& call) {
    if (!std::exchange(call.user().hasRatingAward, true)) {
        call.world.deliver(call.user(),
                           {.title = "Thank you!",
                            .text = "Thank you for rating the game. These chips are on the house.",
                            .items = {{kChips, kRatingChips}}});
    }
    return success();
}

// The login award has its own reply name, set by designated initializers that leave the other
// fields at their defaults.
constexpr Route kRoutes[]{
    {"player_achieve", "1", listAchievements},
    {"player_achieve", "2", claimAchievement},
    {"player_task", "1", listTasks},
    {"player_task", "2", claimTask},
    {.name = "player_data",
     .func = "reciveLoginAward",
     .handle = claimLoginAward,
     .replyName = "player_recive_award"},
    {"google_play", nullptr, claimRatingAward},
};

}  // namespace

Routes rewardRoutes() {
    return kRoutes;
}

}  // namespace practice
