#pragma once

#include <string>
#include <vector>

#include "Tests/Play/Lobby/Steps.h"

using Texts = std::vector<std::string>;

// The tracking records of one behaviour, once there are at least so many, in the order of their arrival.
inline std::vector<Json::Value> awaitRecords(Play& play, const std::string& behavior, long count) {
    play.until([&] { return tracked(play, behavior) >= count; }, "the record " + behavior);
    std::vector<Json::Value> records;
    for (const practice::WebRequest& request : play.server.webRequests()) {
        const Json::Value record = json::parse(request.body).value_or(Json::Value());
        if (json::readText(record, "keyBechaviorType") == behavior) records.push_back(record);
    }
    return records;
}

inline Json::Value onlyRecord(Play& play, const std::string& behavior) {
    const auto records = awaitRecords(play, behavior, 1);
    EXPECT_EQ(records.size(), 1u) << behavior;
    return records.at(0);
}

// The members from "p<first>" to "p<last>".
inline Texts fields(const Json::Value& record, int first, int last) {
    Texts values;
    for (int place = first; place <= last; ++place)
        values.push_back(record["p" + std::to_string(place)].asString());
    return values;
}
