#pragma once

// Runs a test's body in a child of the test's process, so that what it
// does to its descriptors, its flags, its environment and SDL stays there.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace sdl_testing {

// The child's exit code, the body's result; -1 when it did not end by
// itself.
inline int InAChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace sdl_testing
