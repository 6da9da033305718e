/*
 * Starts the built programs as child processes and judges them by exit status, output and error
 * text. One helper feeds the commands in through a file and collects the results from two others.
 * These files have fixed names in the working directory, so two runs must not overlap there.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdlib>

#include "Platform/Render/Image.h"
#include "Platform/Storage/Files.h"

using namespace platform;
using testing::HasSubstr;

namespace {

struct Outcome {
    int status;
    std::string output;
    std::string errors;
};

Outcome run(const std::string& program, const std::string& arguments, const std::string& input = {}) {
    files::write("input", input);
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                                files::resourcePath("../bin/" + program) + "' " + arguments +
                                " <input >output 2>errors";
    // The shell creates output and errors before it starts the program, so both reads find a file
    // even if that start fails. WEXITSTATUS takes the exit code out of the wait status.
    const int status = std::system(command.c_str());
    return {WEXITSTATUS(status), *files::read("output"), *files::read("errors")};
}

constexpr const char* kDriveOptions = "--data data --host 127.255.255.1 --speed 1000";

TEST(Drive, AnswersEachCommandWithOneLineAndWritesItsFilesWhereTheCallerIs) {
    const Outcome outcome =
        run("drive", kDriveOptions + std::string(" --size 800x600"),
            "wait-screen 1\nhold #-2/login_bt_gl 0.2\nwait Bt_confirm\nsleep 0.5\ntext Bt_confirm\n"
            "tree tree.txt\nshot shot.png\nback\njava -201\n");
    // Nine commands give nine lines; the fifth also carries the caption that text asked for.
    EXPECT_EQ(outcome.output, "ok\nok\nok\nok\nok I agree\nok\nok\nok\nok\n");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_THAT(files::read("tree.txt").value(), HasSubstr("login_bt_gl"));
    EXPECT_EQ(Image::measure(files::read("shot.png").value()), (Size{800, 600}));
}

TEST(Drive, StopsAtTheFirstError) {
    for (const char* command :
         {"dance", "tap nobody", "sleep soon", "wait nobody", "type text", "photo missing.png"}) {
        // The back behind each bad command would add a second line if the program went on, and the
        // pattern leaves room for one line only.
        const Outcome outcome = run("drive", kDriveOptions, command + std::string("\nback\n"));
        EXPECT_THAT(outcome.output, testing::MatchesRegex("error: [^\n]+\n")) << command;
        EXPECT_EQ(outcome.status, 1) << command;
    }
}

TEST(Desktop, SaysInOneLineWhyItCannotStart) {
    // The last case has valid options and fails later, because run() has removed the display
    // variables.
    const std::pair<const char*, const char*> cases[] = {{"--colour", "unknown option"},
                                                         {"--host", "needs HOST"},
                                                         {"--data /dev/null/x", "cannot write"},
                                                         {"--data data", "no display"}};
    for (const auto& [arguments, reason] : cases) {
        const Outcome outcome = run("poker", arguments);
        EXPECT_THAT(outcome.errors,
                    testing::AllOf(HasSubstr(reason), testing::MatchesRegex("poker: [^\n]+\n")));
        EXPECT_NE(outcome.status, 0);
    }
}

}  // namespace
