/*
 * Stores the credentials in the user record first, then opens the loading screen, with the lobby
 * as its target.
 */
#include "Classes/Lobby/Start/LogIn.h"

#include "Classes/Engine/SceneSystem/SceneSystem.h"

void logIn(LoginKind kind, const std::string& account, const std::string& password) {
    UserInfo* user = UserInfo::getInstance();
    user->setType(kind);
    user->setAccount(account);
    user->setPassword(password);
    screens().CallLoadingToNewScene(SceneId::Lobby);
}
