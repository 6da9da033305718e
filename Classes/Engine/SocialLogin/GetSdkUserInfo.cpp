/*
 * Holds the logged-in user's name, id and head address, and swaps that address for the picture's
 * own by an HTTP request. Id and address must be set before startGetHeadUrl; the reply then moves
 * result_ on from kUnderWay, which a waiting screen can poll.
 */
#include "Classes/Engine/SocialLogin/GetSdkUserInfo.h"

#include "Classes/Engine/Json/Json.h"
#include "Classes/Engine/Tools/Singleton.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/Utf8.h"
#include "Platform/Storage/Preferences.h"

using namespace platform;

namespace {

constexpr std::size_t kLongestFilteredName = 63;  // bytes, like the next two
constexpr std::size_t kLongestName = 16;
constexpr std::size_t kShortestName = 4;

bool isLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

GetSdkUserInfo* GetSdkUserInfo::getIntance() {
    return Singleton<GetSdkUserInfo>::get();
}

void GetSdkUserInfo::destoryInstance() {
    Singleton<GetSdkUserInfo>::destroy();
}

void GetSdkUserInfo::setName(const std::string& name) {
    // Names that are too long or that toUtf16 rejects lose only their spaces; others keep ASCII
    // letters and digits alone. "Ann-Lee 7" gives "AnnLee7", while "J. R." shrinks to "JR" and is
    // then cleared as too short.
    const bool isFiltered = name.size() <= kLongestFilteredName && utf8::toUtf16(name);
    std::string kept = name;
    std::erase_if(kept, [isFiltered](char c) { return isFiltered ? !isLetterOrDigit(c) : c == ' '; });
    name_ = utf8::firstBytesWhole(kept, kLongestName);
    log("setname end %s", name_.c_str());
    if (name_.size() < kShortestName) name_.clear();
}

void GetSdkUserInfo::startGetHeadUrl() {
    if (preferences::getString(kKnownAccountKey) == userId_) return;
    result_ = kUnderWay;
    timeout_ = false;
    request_.cancel();
    request_ = http::get(
        headUrl_, [this](const http::Response& response) { onHttpRequestCompleted(response); },
        http::kMaxServiceBodyBytes);
    log("startGetHeadUrl: %s", headUrl_.c_str());
}

void GetSdkUserInfo::onHttpRequestCompleted(const http::Response& response) {
    // Stands for every early return below; only a string at data.url changes it.
    result_ = kNoPicture;
    if (timeout_) return;
    // Stays set after a failed reply; success clears it again.
    timeout_ = true;
    if (!response.ok()) return;

    const Json::Value document = json::parse(response.body).value_or(Json::Value());
    const Json::Value& url = json::member(json::member(document, "data"), "url");
    if (!url.isString()) return;
    headUrl_ = url.asString();
    result_ = kPictureReceived;
    timeout_ = false;
    log("json_value: %s", excerpt(document.toStyledString()).c_str());
}

void GetSdkUserInfo::logout() {
    // A late reply would give the next user this one's picture.
    request_.cancel();
    name_.clear();
    userId_.clear();
    headUrl_.clear();
    result_ = kNotAsked;
}
