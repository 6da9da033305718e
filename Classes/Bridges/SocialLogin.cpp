/*
 * Starts logins on the Java side and reads their results through a text cache. Since a cached
 * answer stays until it is forgotten, both logins go through startLogin(), which clears the cache
 * first.
 */
#include "Classes/Bridges/SocialLogin.h"

#include "Classes/Engine/Device/CachedText.h"
#include "Platform/Base/Log.h"

using namespace platform;
using java::Text;

namespace {

// The next person must not be logged in to the last one's account.
void startLogin(java::Command command) {
    // All five go, whichever login starts: a phone login would otherwise still show the last
    // Facebook name. They go before the command runs, so that nothing the new login delivers is
    // discarded.
    for (const Text text :
         {Text::PhoneNumber, Text::AccountId, Text::FacebookId, Text::FacebookName, Text::FacebookHeadUrl}) {
        forgetJavaText(text);
    }
    java::side().run(command);
}

}  // namespace

void initFaceBook() {
    java::side().prepare(java::Service::Facebook);
}

void LoginWithFaceBook() {
    startLogin(java::Command::LoginWithFacebook);
}

void LoginWithPhone() {
    startLogin(java::Command::LoginWithPhone);
}

const std::string& GetPhoneNum() {
    return cachedJavaText(Text::PhoneNumber);
}

const std::string& GetAccountId() {
    return cachedJavaText(Text::AccountId);
}

const std::string& GetFaceBookId() {
    return cachedJavaText(Text::FacebookId);
}

const std::string& GetFaceBookUserName() {
    return cachedJavaText(Text::FacebookName);
}

const std::string& GetFaceBookHeadUrl() {
    return cachedJavaText(Text::FacebookHeadUrl);
}

void ShareToFaceBook(const std::string& title, const std::string& link, const std::string& picture,
                     int kind) {
    log("ShareToFaceBook----------");
    // A refused share is only logged; the caller does not learn of it.
    if (!java::side().share({title, link, picture, kind})) log("ShareToFaceBook----------not find");
}
