/*
 * Starts programs and collects their output without blocking the caller. A child writes into a
 * file in memory and is kept in a list, which a poller checks for children that have ended. The
 * output of an ended child is then posted to the main thread with its callback.
 */
#include "Desktop/Host/Programs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <list>

#include "Platform/Base/MainThread.h"

namespace desktop {
namespace {

constexpr std::size_t kMaxOutput = 8192;

struct Child {
    pid_t id;
    int output;  // a file in memory: unlike a pipe it never stalls or kills a program that outlives us
    ProgramResult onEnd;
};

// True tells remove_if() to drop the child. If waitpid() itself fails, the status stays -1 and the
// child counts as failed.
bool reap(const Child& child) {
    int status = -1;
    if (waitpid(child.id, &status, WNOHANG) == 0) return false;
    std::string output(kMaxOutput, '\0');
    // Reads from offset 0 explicitly, because the child shares this file's position and has moved
    // it to the end of its output. Anything beyond kMaxOutput is cut off.
    const ssize_t size = status == 0 ? pread(child.output, output.data(), output.size(), 0) : 0;
    output.resize(size > 0 ? size : 0);
    close(child.output);
    if (child.onEnd) platform::postToMainThread([onEnd = child.onEnd, output] { onEnd(output); });
    return true;
}

std::list<Child>& children() {
    static auto& list = []() -> auto& {
        platform::addPoller([] { children().remove_if(reap); });
        return *new std::list<Child>;
    }
    ();
    return list;
}

}  // namespace

bool startProgram(std::vector<std::string> arguments, ProgramResult onEnd) {
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);

    Child child{.output = memfd_create("program-output", MFD_CLOEXEC), .onEnd = std::move(onEnd)};
    if (child.output < 0) return false;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Must come before the closing of the higher descriptors, which would take the memory file
    // away first.
    posix_spawn_file_actions_adddup2(&files, child.output, STDOUT_FILENO);
    // A browser must not keep the game's sockets open.
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    const bool started = posix_spawnp(&child.id, pointers[0], &files, nullptr, pointers.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&files);

    if (started) {
        children().push_back(std::move(child));
    } else {
        close(child.output);
    }
    return started;
}

}  // namespace desktop
