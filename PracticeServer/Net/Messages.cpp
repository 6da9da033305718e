/*
 * Adds members to a copy of a JSON object, replacing those whose key it already has.
 */
#include "PracticeServer/Net/Messages.h"

namespace practice {

Json::Value with(Json::Value object, Members members) {
    for (const auto& [key, value] : members) object[key] = value;
    return object;
}

}  // namespace practice
