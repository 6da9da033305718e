#pragma once

#include <string>
#include <string_view>

#include "Classes/Engine/Json/Object.h"

// Sending. A package goes out at once; without a connection it is lost, and the watchdog tells the user.
namespace wire {

using json::object;

// Returns the id that the reply will carry.
std::string request(const char* name, const Json::Value& body);

void notify(const char* name, const Json::Value& body, std::string_view extraBytes);

}  // namespace wire
