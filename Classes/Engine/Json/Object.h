#pragma once

#include <json/value.h>

#include <initializer_list>
#include <utility>

namespace json {

using Members = std::initializer_list<std::pair<const char*, Json::Value>>;

// object({{"func", "item_buy"}, {"itemID", id}}); without members it is "{}", not null.
inline Json::Value object(Members members) {
    Json::Value body(Json::objectValue);
    for (const auto& [key, value] : members) body[key] = value;
    return body;
}

}  // namespace json
