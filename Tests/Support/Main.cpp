// The entry of every test program. The client's singletons live as long as their process, so each test gets a
// process of its own: ctest asks for one at a time, and a program asked for several starts itself once for
// each. Set POKER_TEST_LOG=1 to see the client's log.

#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Base/Random.h"
#include "Platform/Storage/Files.h"

namespace {

constexpr std::int64_t kStartTime = 1'780'000'000'000;  // 28 May 2026, 20:26:40 UTC
constexpr std::uint32_t kSeed = 1;

bool passesInOwnProcess(const testing::TestInfo& test) {
    // The program that is running, whatever path it was started by.
    std::string program = "/proc/self/exe";
    std::string filter = std::string("--gtest_filter=") + test.test_suite_name() + "." + test.name();
    std::string brief = "--gtest_brief=1";
    // The arguments must be writable characters, so they point into the strings above, which
    // outlive the call.
    char* arguments[] = {program.data(), filter.data(), brief.data(), nullptr};
    pid_t child = 0;
    int status = 0;
    // A status of 0 means a normal exit with code 0, so a test that dies by a signal counts as
    // failed too.
    return posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) == 0 &&
           waitpid(child, &status, 0) == child && status == 0;
}

// Leaves the process at its end, so the one that hands out the tests never runs any itself.
[[noreturn]] void runEachInOwnProcess(const testing::UnitTest& all) {
    int failures = 0;
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            // Tests that the filter leaves out are passed over, and are not in the count printed
            // below either.
            if (!test.should_run() || passesInOwnProcess(test)) continue;
            std::printf("FAILED: %s.%s\n", suite.name(), test.name());
            ++failures;
        }
    }
    std::printf("%d passed, %d failed\n", all.test_to_run_count() - failures, failures);
    std::exit(failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
}

class FreshWorld : public testing::EmptyTestEventListener {
    void OnTestIterationStart(const testing::UnitTest& all, int) override {
        // A child's filter names one test, so it goes past this and runs the test in place instead
        // of starting further processes.
        if (all.test_to_run_count() > 1) runEachInOwnProcess(all);
    }

    void OnTestStart(const testing::TestInfo&) override {
        folder_ = testing::TempDir() + "poker-test-XXXXXX";
        // mkdtemp puts the real name in place of the X's within the string, so the folder must be
        // made before its path is handed on.
        ASSERT_TRUE(mkdtemp(folder_.data()) && platform::files::setWritablePath(folder_));
        // With the same time and the same seed, each test starts from the same state.
        platform::clock::set(kStartTime);
        platform::random::seed(kSeed);
        platform::setLogEcho(std::getenv("POKER_TEST_LOG") != nullptr);
    }

    void OnTestEnd(const testing::TestInfo&) override {
        // Work still under way could use the folder or miss a resource, so it ends before either
        // is dealt with.
        platform::waitForBackgroundWork();
        for (const std::string& name : platform::takeMissingResources()) {
            ADD_FAILURE() << "missing resource: " << name;
        }
        platform::files::removeFolder(folder_);
    }

    std::string folder_;
};

}  // namespace

int main(int argc, char** argv) {
    // Set before any test runs, so that local times do not depend on the machine.
    setenv("TZ", "UTC", 1);
    testing::InitGoogleMock(&argc, argv);
    // The list of listeners takes ownership of it.
    testing::UnitTest::GetInstance()->listeners().Append(new FreshWorld);
    return RUN_ALL_TESTS();
}
