#include "platform/sdl/forked_question.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace sdl_backend {

namespace {

// The answer is written on this descriptor; all others are closed.
constexpr int kAnswerDescriptor = 3;

[[noreturn]] void AnswerAndEnd(ForkedQuestion::Question question, int answerEnd) {
    alarm(ForkedQuestion::kLifetimeSeconds);
    // Whatever the libraries the question loads have to say is not the
    // game's to print, and no file or pipe of the game's is held open.
    const int nothing = open("/dev/null", O_RDWR);
    if (nothing >= 0) {
        dup2(nothing, STDIN_FILENO);
        dup2(nothing, STDOUT_FILENO);
        dup2(nothing, STDERR_FILENO);
    }
    if (answerEnd != kAnswerDescriptor) {
        dup2(answerEnd, kAnswerDescriptor);
    }
    close_range(kAnswerDescriptor + 1, ~0U, 0);
    const char reply = question();
    // An asker that stopped listening closed its end: the write fails, and
    // the process ends all the same.
    while (write(kAnswerDescriptor, &reply, 1) < 0 && errno == EINTR) {
    }
    // Not exit(): the process must run none of the program's exit
    // handlers, nor flush output the game buffered before the fork.
    _exit(0);
}

}  // namespace

ForkedQuestion::~ForkedQuestion() { Abandon(); }

bool ForkedQuestion::Ask(Question question) {
    if (answerPipe != -1 || settled || question == nullptr) {
        return false;
    }
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t goBetween = fork();
    if (goBetween < 0) {
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (goBetween == 0) {
        // The process in between ends at once: the one that answers is
        // then the system's to reap, never the game's.
        close(ends[0]);
        if (fork() == 0) {
            AnswerAndEnd(question, ends[1]);
        }
        _exit(0);
    }
    close(ends[1]);
    while (waitpid(goBetween, nullptr, 0) < 0 && errno == EINTR) {
    }
    answerPipe = ends[0];
    return true;
}

std::optional<char> ForkedQuestion::Answer(std::chrono::milliseconds bound) {
    if (settled || answerPipe == -1) {
        settled = true;
        return answer;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + bound;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd waiting{answerPipe, POLLIN, 0};
        const int ready = poll(&waiting, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break;  // no answer in time
        }
        char reply = 0;
        const ssize_t got = read(answerPipe, &reply, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got == 1) {
            answer = reply;
        }
        break;  // an answer, or the pipe closed without one
    }
    StopListening();
    return answer;
}

void ForkedQuestion::Abandon() { StopListening(); }

void ForkedQuestion::StopListening() {
    settled = true;
    if (answerPipe != -1) {
        close(answerPipe);
        answerPipe = -1;
    }
}

}  // namespace sdl_backend
