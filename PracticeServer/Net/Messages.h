#pragma once

#include <json/value.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace practice {

// Thrown by whatever turns a request down, before it has changed anything. The code is a text key.
struct Refusal {
    std::string code;
};

inline void refuseUnless(bool condition, const char* code) {
    if (!condition) throw Refusal{code};
}

// Reaches a player by id; a player who is not connected gets nothing.
class Messenger {
public:
    virtual void push(int player, const std::string& name, const Json::Value& body,
                      const std::string& ext = {}) = 0;
    virtual void respond(int player, const std::string& name, const Json::Value& result) = 0;

protected:
    ~Messenger() = default;
};

using Members = std::initializer_list<std::pair<const char*, Json::Value>>;

// The object with these members added.
Json::Value with(Json::Value object, Members members);

inline Json::Value object(Members members) {
    return with(Json::objectValue, members);
}

template <typename Range, typename Describe>
Json::Value arrayOf(const Range& range, Describe describe) {
    Json::Value array(Json::arrayValue);
    for (const auto& element : range) array.append(describe(element));
    return array;
}

}  // namespace practice
