#pragma once

#include <string>

#include "Classes/Client/UserInfo.h"

// Hands the credentials to the loading screen, which logs in with them and leads to the lobby.
void logIn(LoginKind kind, const std::string& account = {}, const std::string& password = {});
