#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class InviteFunc { List, Invite, Confirm };

struct frd_invateSendInfo {
    int page = 0;  // List
    int rows = 0;  // List
    InviteFunc func = InviteFunc::List;
    int frdID = 0;   // Invite
    int roomID = 0;  // Confirm
};

// A friend who can be invited to the table.
struct frd_invateRecInfo {
    int id = 0;
    std::string name;
    std::string headImg;
    bool online = false;
    std::int64_t chips = 0;
    std::string address;
    std::int64_t time = 0;     // seconds until the friend may be invited again
    std::int64_t maxtime = 0;  // seconds between two invitations
};

using InviteList = std::vector<frd_invateRecInfo>;
