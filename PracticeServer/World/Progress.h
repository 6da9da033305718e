#pragma once

#include "PracticeServer/World/World.h"

// How an account changes as its player plays: belongings, tallies, tasks, experience and friends.
namespace practice {

// Chips and diamonds are items too.
std::int64_t amountOf(const Account& account, int item);
void grant(World& world, Account& account, int item, std::int64_t amount);
// Refuses with the code when the account has less.
void spend(Account& account, int item, std::int64_t amount, const char* code);
int minutesLeft(const World& world, const Account& account, int item);
int friendLimit(const Account& account);
int photoLimit(const Account& account);

std::int64_t tally(const Account& account, Tally which);
double percentOfHands(const Account& account, Tally which);
// Also advances the running tasks, and tells the player of one that is done.
void count(World& world, Account& account, Tally which, std::int64_t amount = 1);
void noteRecord(Account& account, Tally which, std::int64_t value);
// The most chips, friends and photos, and the level.
void noteRecords(Account& account);

const catalogue::Task& task(int id);
const catalogue::Task& giveNextTask(Account& account);
std::vector<int> finishedTasks(const Account& account);

int experienceToFinish(int level);
// Grants the experience of a hand, and with luck a piece; returns the "dropResult" that tells of it.
Json::Value rewardHand(World& world, Account& account, int experience);

void befriend(Account& one, Account& other);
// Also tells the asker by mail.
void acceptFriend(World& world, Account& asked, Account& asker);

}  // namespace practice
