#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "Platform/Storage/Files.h"
#include "Platform/Storage/Preferences.h"

using namespace platform;

namespace {

// The store reads its file again whenever the writable path has changed.
void reopenStore() {
    const std::string home = files::writablePath();
    files::setWritablePath(home + "elsewhere");
    preferences::getInt("any");
    files::setWritablePath(home);
}

TEST(Preferences, ValuesOfEveryTypeSurviveARestart) {
    const std::string bytes("a=b\n%41\0\xFF%", 10);
    preferences::setString("odd=key\n", bytes);
    preferences::setInt("int", -7);
    preferences::setBool("flag", false);
    preferences::setFloat("float", 0.1f);
    reopenStore();

    EXPECT_EQ(preferences::getString("odd=key\n"), bytes);
    EXPECT_EQ(preferences::getInt("int"), -7);
    EXPECT_FALSE(preferences::getBool("flag", true));
    EXPECT_EQ(preferences::getFloat("float"), 0.1f);
    EXPECT_EQ(preferences::getInt("absent", 5), 5);
    EXPECT_EQ(preferences::getInt("odd=key\n", 5), 5);
}

TEST(Preferences, AWriteThatIsCutShortLeavesTheOldValues) {
    preferences::setInt("kept", 1);

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tiny{3, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    preferences::setInt("kept", 2);
    setrlimit(RLIMIT_FSIZE, &usual);

    reopenStore();
    EXPECT_EQ(preferences::getInt("kept"), 1);
}

}  // namespace
