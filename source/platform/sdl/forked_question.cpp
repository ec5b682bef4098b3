#include "platform/sdl/forked_question.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace sdl_backend {

namespace {

// The answer is written on this descriptor; all others are closed.
constexpr int kAnswerDescriptor = 3;

[[noreturn]] void AnswerAndEnd(ForkedQuestion::Question question, int answerEnd) {
    alarm(ForkedQuestion::kLifetimeSeconds);
    // The answer's end is put in its place before anything else is:
    // wherever it came, /dev/null laid over the standard streams or the
    // closing of the rest must not take it.
    if (answerEnd != kAnswerDescriptor) {
        dup2(answerEnd, kAnswerDescriptor);
    }
    // Whatever the libraries the question loads have to say is not the
    // game's to print, and no file or pipe of the game's is held open.
    const int nothing = open("/dev/null", O_RDWR);
    if (nothing >= 0) {
        dup2(nothing, STDIN_FILENO);
        dup2(nothing, STDOUT_FILENO);
        dup2(nothing, STDERR_FILENO);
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

// A game started with some of its standard streams closed gets its pipe's
// ends among descriptors 0 to 2. Left there, the game's own output would
// go into the pipe, and the answering process would lay /dev/null over
// them; moved above them, 0 to 2 stay as the game was started. False,
// with the end closed, when there is no descriptor to move it to.
bool MoveAboveTheStandardStreams(int& end) {
    if (end > STDERR_FILENO) {
        return true;
    }
    const int moved = fcntl(end, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(end);
    end = moved;
    return moved >= 0;
}

// Whether the orphans of this process's children come back to it: process
// 1 of its namespace (a container without an init) and a child subreaper
// (a flag that survives exec) inherit them, and must reap them too.
bool InheritsOrphans() {
    if (getpid() == 1) {
        return true;
    }
    int subreaper = 0;
    return prctl(PR_GET_CHILD_SUBREAPER, &subreaper) == 0 && subreaper != 0;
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
    const bool readEndMoved = MoveAboveTheStandardStreams(ends[0]);
    const bool writeEndMoved = MoveAboveTheStandardStreams(ends[1]);
    if (!readEndMoved || !writeEndMoved) {
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    const bool reapsOrphans = InheritsOrphans();
    const pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (child == 0) {
        if (reapsOrphans) {
            AnswerAndEnd(question, ends[1]);
        }
        // The process in between ends at once: the one that answers is
        // then the system's to reap, never the game's.
        close(ends[0]);
        if (fork() == 0) {
            AnswerAndEnd(question, ends[1]);
        }
        _exit(0);
    }
    close(ends[1]);
    answerPipe = ends[0];
    if (reapsOrphans) {
        answering = child;
    } else {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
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
    if (answering != -1) {
        // Ended already, or about to once it has answered, or still at
        // work on an answer nobody waits for: ended now, and reaped.
        if (waitpid(answering, nullptr, WNOHANG) == 0) {
            kill(answering, SIGKILL);
            while (waitpid(answering, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        answering = -1;
    }
}

}  // namespace sdl_backend
