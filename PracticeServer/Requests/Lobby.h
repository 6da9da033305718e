#pragma once

#include "PracticeServer/Requests/Routes.h"

// What the login reply shares with the lobby's and the rewards' own requests.
namespace practice {

constexpr const char* kAnnouncementsPicture = "/pictures/announcements.png";

// The keys that the login reply and the lobby's refresh both have.
Json::Value lobbyState(World& world, CardRoom& rooms, const Account& user);
Json::Value friendsWithNewPhotos(World& world, const Account& user);
Json::Value activityList(const World& world);
int onlineCount(World& world);

}  // namespace practice
