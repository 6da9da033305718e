/*
 * Keeps the two message lists free of duplicate ids and reads dates, times and enclosed items out
 * of a message's texts. The texts are parsed anew on each call, and malformed ones yield fallbacks
 * instead of errors.
 */
#include "Classes/Client/Records/MessageData.h"

#include <algorithm>
#include <cstdlib>

#include "Classes/Engine/TextSystem/ServerTime.h"
#include "Classes/Engine/Tools/localTools.h"

namespace {

constexpr auto kNowhere = std::string::npos;
constexpr int kMonthCount = 12;

// What stands before the first blank; empty when that is too short for a date.
std::string datePart(const std::string& time) {
    const std::size_t blank = time.find(' ');
    return blank == kNowhere || blank < 2 ? std::string() : time.substr(0, blank);
}

int numberAfter(const std::string& date, std::size_t dash) {
    // atoi stops at the next dash, so in "2015-03-07" the first dash gives 3 and the last one
    // gives 7.
    return dash == kNowhere ? 1 : std::atoi(date.c_str() + dash + 1);
}

}  // namespace

std::string MessageData::MessageListItem::getTimeString() const {
    const std::size_t blank = time.find(' ');
    return blank == kNowhere ? std::string() : time.substr(blank + 1);
}

int MessageData::MessageListItem::getDateMonth() const {
    const std::string date = datePart(time);
    return numberAfter(date, date.find('-'));
}

int MessageData::MessageListItem::getDateDay() const {
    const std::string date = datePart(time);
    return numberAfter(date, date.rfind('-'));
}

std::string MessageData::MessageListItem::getDateString() const {
    const std::string date = time.substr(0, time.find(' '));
    const int month = numberAfter(date, date.find('-'));
    if (date.find('-') == kNowhere || month < 1 || month > kMonthCount) return date;
    // The month is passed on counted from 0: "2015-03-07 12:30:00" has month 3, passes 2 and
    // becomes "Mar 07th".
    return monthAbbreviation(month - 1) + " " + date.substr(date.rfind('-') + 1) + "th";
}

void MessageData::MessageListItem::getItemInfo(std::vector<MessageItem>& out) const {
    for (const std::string& entry : localTools::split(items, ";")) {
        const auto pair = localTools::split(entry, ":");
        // An entry that does not split into exactly two parts is skipped.
        if (pair.size() == 2) out.push_back({std::atoi(pair[0].c_str()), std::atoi(pair[1].c_str())});
    }
}

void MessageData::add(const MessageListItem& message) {
    const bool isSystem = message.msgType == Kind::System;
    // Each list has its own id set, so a system message and a friend message may share an id.
    if (!(isSystem ? systemIds_ : friendIds_).insert(message.id).second) return;
    (isSystem ? systemMessages : friendMessages).push_back(std::make_shared<MessageListItem>(message));
}

void MessageData::removeItem(const MessageListItem* item) {
    const auto held = std::ranges::find(friendMessages, item, &std::shared_ptr<MessageListItem>::get);
    if (held == friendMessages.end()) return;
    // The id goes first because item may be destroyed along with the list's pointer in the next
    // step. Dropping it also lets a message of that id be added again.
    friendIds_.erase(item->id);
    friendMessages.erase(held);
}
