#pragma once

#include <json/value.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// Sending. A package goes out at once; without a connection it is lost, and the watchdog tells the user.
namespace wire {

Json::Value object(std::initializer_list<std::pair<const char*, Json::Value>> members);

// Returns the id that the reply will carry.
std::string request(const char* name, const Json::Value& body);

void notify(const char* name, const Json::Value& body, std::string_view extraBytes);

}  // namespace wire
