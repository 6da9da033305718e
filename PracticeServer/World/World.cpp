/*
 * Holds the accounts, uploaded pictures and waiting friend requests, and delivers mail. One
 * person's account is kept ready in advance: admitNewcomer hands it out and prepares the next.
 * answerLater queues a request to a computer player, and poll accepts it once its time has come.
 */
#include "PracticeServer/World/World.h"

#include <array>
#include <ctime>

#include "PracticeServer/World/Population.h"
#include "PracticeServer/World/Progress.h"

namespace practice {
namespace {

constexpr int kFirstPersonId = 10001;
constexpr std::int64_t kFriendAnswerDelay = 3 * kSecond;

}  // namespace

World::World(std::string host, std::uint32_t seed, PracticeServer::Clock clock, Messenger& messenger)
    : host_(std::move(host)),
      clock_(std::move(clock)),
      messenger_(messenger),
      dice_(seed),
      newcomer_(kFirstPersonId) {
    // The computer players must exist before addPerson makes friends of them.
    computers_ = addComputerPlayers(*this);
    addPerson(*this, newcomer_);
}

Account* World::find(std::int64_t id) {
    // A plain cast could turn a foreign id into a real one: 4294967397 would become 101 in a
    // 32-bit int.
    const auto found = std::in_range<int>(id) ? accounts_.find(static_cast<int>(id)) : accounts_.end();
    return found == accounts_.end() ? nullptr : &found->second;
}

Account& World::at(std::int64_t id) {
    Account* account = find(id);
    refuseUnless(account != nullptr, "STR_PLAYER_UNKNOWN");
    return *account;
}

Account& World::admitNewcomer() {
    // This reference is used after addPerson has inserted another account, so accounts_ must be a
    // container that keeps references valid.
    Account& admitted = newcomer();
    addPerson(*this, ++newcomer_);
    return admitted;
}

std::vector<Account*> World::players() {
    std::vector<Account*> all;
    for (auto& [id, account] : accounts_) {
        // Leaves out the prepared account, which nobody has been given yet.
        if (id != newcomer_) all.push_back(&account);
    }
    return all;
}

std::string World::url(const std::string& path) const {
    return path.starts_with('/') ? "http://" + host_ + ":" + std::to_string(kWebPort) + path : path;
}

std::string World::storePicture(std::string bytes) {
    const std::string path = "/uploads/" + std::to_string(newId());
    pictures_[path] = std::move(bytes);
    return path;
}

const std::string* World::storedPicture(const std::string& path) const {
    const auto found = pictures_.find(path);
    return found == pictures_.end() ? nullptr : &found->second;
}

void World::deliver(Account& to, Mail mail) {
    if (to.isComputer) return;
    mail.id = newId();
    // A time of 0 stands for now.
    if (mail.time == 0) mail.time = now();
    if (const Account* sender = find(mail.sender)) mail.title = sender->name;
    to.mail.insert(to.mail.begin(), std::move(mail));
}

void World::poll() {
    // Looking at the front is enough, because each request waits equally long and so they fall due
    // in order.
    while (!friendRequests_.empty() && friendRequests_.front().answerTime <= now()) {
        Account& computer = at(friendRequests_.front().computer);
        Account& asker = at(friendRequests_.front().asker);
        // A request is dropped silently if the two are friends by now or the asker's list is full.
        if (!asker.friends.contains(computer.id) && std::ssize(asker.friends) < friendLimit(asker)) {
            acceptFriend(*this, computer, asker);
        }
        friendRequests_.erase(friendRequests_.begin());
    }
}

void World::answerLater(int computer, int asker) {
    friendRequests_.push_back({computer, asker, now() + kFriendAnswerDelay});
}

std::string timeText(std::int64_t time, const char* pattern) {
    const std::time_t seconds = time / kSecond;
    std::tm parts{};
    // Uses UTC, which the "GMT" in serverTimeText depends on.
    gmtime_r(&seconds, &parts);
    std::array<char, 64> text{};
    std::strftime(text.data(), text.size(), pattern, &parts);
    return text.data();
}

std::string serverTimeText(std::int64_t time) {
    return timeText(time, "%-d %b %Y %H:%M:%S GMT");
}

std::string dateTimeText(std::int64_t time) {
    return timeText(time, "%Y-%m-%d %H:%M:%S");
}

}  // namespace practice
