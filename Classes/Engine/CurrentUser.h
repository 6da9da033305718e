#pragma once

#include <string>

// The part of the user record that packages and the per-user store need. UserInfo reads and writes it here.
struct CurrentUser {
    int id = 0;  // 0 before the login
    std::string session;
};

inline CurrentUser& currentUser() {
    static auto& user = *new CurrentUser;
    return user;
}
