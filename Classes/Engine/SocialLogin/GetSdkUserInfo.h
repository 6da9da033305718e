#pragma once

#include <string>

#include "Platform/Net/Http.h"

// The profile of the user who logged in with Facebook, as the login request sends it. The head address that
// the login delivers names a small document; the picture's own address is fetched from it once per account.
class GetSdkUserInfo {
public:
    enum Result { kNotAsked = 0, kUnderWay = 1, kNoPicture = 2, kPictureReceived = 3 };

    // The settings key under which the loading screen notes an account whose picture address was received.
    static constexpr char kKnownAccountKey[] = "facebookID";

    static GetSdkUserInfo* getIntance();
    static void destoryInstance();

    ~GetSdkUserInfo() { request_.cancel(); }

    // Keeps at most 16 letters and digits; fewer than four give the empty name.
    void setName(const std::string& name);
    const std::string& getName() const { return name_; }
    void setUserId(const std::string& id) { userId_ = id; }
    const std::string& getUserId() const { return userId_; }
    void setHeadUrl(const std::string& url) { headUrl_ = url; }
    const std::string& getHeadUrl() const { return headUrl_; }

    void startGetHeadUrl();
    Result getResult() const { return result_; }

    // Set by the loading screen when it stops waiting; a later reply is then ignored.
    void setTimeout(bool timedOut) { timeout_ = timedOut; }
    bool isTimeout() const { return timeout_; }

    void logout();

private:
    void onHttpRequestCompleted(const platform::http::Response& response);

    std::string name_;
    std::string userId_;
    std::string headUrl_;
    Result result_ = kNotAsked;
    bool timeout_ = false;
    platform::http::Request request_;
};
