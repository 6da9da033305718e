#pragma once

#include <string>

// Protected storage for the one password of automatic login. It never reaches a file of ours.
namespace platform::credentials {

// Lets the password outlive the process in the user's keyring. Without this call, or where there is no
// keyring, it is kept for this run only.
void useSystemKeyring();

void storePassword(const std::string& password);  // an empty one removes the entry
std::string loadPassword();                       // empty when there is none

}  // namespace platform::credentials
