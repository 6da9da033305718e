// The client with no display, obeying commands from standard input. Tools/README.md lists them.

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>

#include "Desktop/Options/Options.h"
#include "Platform/Net/Http.h"
#include "Platform/Storage/Files.h"
#include "Tools/Driver/Driver.h"
#include "Tools/Driver/ScriptedJavaSide.h"

using namespace platform;

namespace {

// Takes the text only if all of it is a finite number in range: "12" gives 12, but "12px", "",
// "nan" and, for an int, "1.5" give nothing.
template <class Number>
std::optional<Number> parse(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// What follows a command's name. Numbers are taken off its end, so a path may hold blanks.
class Arguments {
public:
    explicit Arguments(std::string text) : text_(std::move(text)) {}

    template <class Number>
    Number takeLast() {
        // Without a blank, npos + 1 wraps round to 0, so the whole text is the word and nothing is
        // left after it. From "a b 30 -200" the first call gives -200 and leaves "a b 30".
        const std::size_t blank = text_.rfind(' ');
        const std::string word = text_.substr(blank + 1);
        text_.resize(blank == text_.npos ? 0 : blank);
        if (const auto number = parse<Number>(word)) return *number;
        throw std::runtime_error("expected a number, not \"" + word + "\"");
    }

    double takeSeconds() {
        const auto seconds = takeLast<double>();
        if (seconds < 0) throw std::runtime_error("time cannot run backwards");
        return seconds;
    }

    // Gives all that is left, blanks included, so a command must take its numbers off first. It
    // removes nothing and may be called again.
    const std::string& rest() const {
        if (text_.empty()) throw std::runtime_error("an argument is missing");
        return text_;
    }

    // The client works in its data folder, but the caller's files are relative to the caller's.
    std::string file() const { return callerFolder_ / rest(); }

private:
    // Noted before main runs, while the working folder is still the caller's. Joined to an
    // absolute path, it gives that path unchanged.
    static inline const std::filesystem::path callerFolder_ = std::filesystem::current_path();
    std::string text_;
};

std::string readInput(const std::string& file) {
    if (auto bytes = files::read(file)) return *bytes;
    throw std::runtime_error("cannot read " + file);
}

using Command = void (*)(Driver&, Arguments&);

// These commands answer with a plain "ok"; "text", which gives something back, is handled in obey.
// A command fails by throwing.
const std::map<std::string, Command> kCommands{
    {"sleep", [](Driver& driver, Arguments& in) { driver.sleep(in.takeSeconds()); }},
    {"wait", [](Driver& driver, Arguments& in) { driver.wait(in.rest()); }},
    {"wait-gone", [](Driver& driver, Arguments& in) { driver.waitGone(in.rest()); }},
    {"wait-screen", [](Driver& driver, Arguments& in) { driver.waitScreen(SceneId{in.takeLast<short>()}); }},
    {"tap", [](Driver& driver, Arguments& in) { driver.tap(in.rest()); }},
    {"hold",
     [](Driver& driver, Arguments& in) {
         // Taken in a statement of its own, because C++ does not fix the order in which a call's
         // arguments are worked out, and rest() must come after the number is gone.
         const double seconds = in.takeSeconds();
         driver.hold(in.rest(), seconds);
     }},
    {"drag",
     [](Driver& driver, Arguments& in) {
         // The numbers come off the end, so y is taken before x: "drag list 30 -200" moves by 30
         // across and -200 in y.
         const auto y = in.takeLast<float>();
         const auto x = in.takeLast<float>();
         driver.drag(in.rest(), {x, y});
     }},
    {"type", [](Driver& driver, Arguments& in) { driver.type(in.rest()); }},
    {"back", [](Driver& driver, Arguments&) { driver.back(); }},
    {"tree",
     [](Driver& driver, Arguments& in) {
         if (!files::write(in.file(), driver.tree())) throw std::runtime_error("cannot write " + in.file());
     }},
    {"shot", [](Driver& driver, Arguments& in) { driver.shot(in.file()); }},
    {"java", [](Driver&, Arguments& in) { java::raiseEvent(in.takeLast<int>()); }},
    {"photo", [](Driver& driver, Arguments& in) { driver.java().setNextPhoto(readInput(in.file())); }},
    {"mic",
     [](Driver& driver, Arguments& in) {
         if (!driver.java().setMicrophoneWav(in.file()))
             throw std::runtime_error("cannot read " + in.file() + " as WAV");
     }},
};

// Gives the answer line.
std::string obey(Driver& driver, const std::string& line) {
    // A line without a blank, such as "back", is all name and has empty arguments.
    const std::size_t blank = line.find(' ');
    const std::string name = line.substr(0, blank);
    Arguments arguments(blank == line.npos ? "" : line.substr(blank + 1));
    // Line breaks in the shown text are escaped, so that each command is answered by exactly one
    // line.
    if (name == "text") return "ok " + oneLine(driver.text(arguments.rest()));

    const auto command = kCommands.find(name);
    if (command == kCommands.end()) throw std::runtime_error("unknown command " + name);
    command->second(driver, arguments);
    return "ok";
}

// "800x600" gives 800 by 600. A missing "x", a part that is no whole number, or a side below 1 or
// above 8192 is refused; the size is overwritten even then.
bool takeSize(const std::string& text, Size& size) {
    constexpr int kLargestSide = 8192;
    const std::size_t cross = text.find('x');
    const int width = parse<int>(text.substr(0, cross)).value_or(0);
    const int height = cross == text.npos ? 0 : parse<int>(text.substr(cross + 1)).value_or(0);
    size = {static_cast<float>(width), static_cast<float>(height)};
    return std::min(width, height) > 0 && std::max(width, height) <= kLargestSide;
}

}  // namespace

int main(int argc, char** argv) {
    Size size{1136, 640};
    double speed = 1;
    // A speed that cannot be read becomes 0 and is refused here, as the driver would take 0 to
    // mean no limit.
    applyCommandLine(
        "drive", "Runs the client with no display, obeying commands from standard input.", argc, argv,
        {{"--size", "WxH", "frame size in pixels (default: 1136x640)",
          [&](const std::string& value) { return takeSize(value, size); }},
         {"--speed", "N", "client time runs at most N times as fast as real time (default: 1)",
          [&](const std::string& value) { return (speed = parse<double>(value).value_or(0)) > 0; }}});

    // Standard output carries the answers alone; whatever the client prints goes to standard error.
    const int answers = dup(STDOUT_FILENO);
    // Has to come before the driver exists, so that nothing printed during the launch gets among
    // the answers.
    dup2(STDERR_FILENO, STDOUT_FILENO);

    // Declared outside the try block, so it is still there when the downloads are cancelled and
    // goes only when main returns.
    Driver driver;
    driver.limitSpeed(speed);
    int status = EXIT_SUCCESS;
    try {
        driver.launch(size);
        // The end of the input is the normal way to stop. Empty lines get no answer.
        for (std::string line; std::getline(std::cin, line);) {
            if (!line.empty()) dprintf(answers, "%s\n", obey(driver, line).c_str());
        }
    } catch (const std::runtime_error& error) {
        // The first failure is the last answer: the commands after it are not read, and the exit
        // status tells of it.
        dprintf(answers, "error: %s\n", oneLine(error.what()).c_str());
        status = EXIT_FAILURE;
    }
    // As the game does when it closes: the downloads under way end, and their partial files go with them.
    platform::http::cancelAll();
    return status;
}
