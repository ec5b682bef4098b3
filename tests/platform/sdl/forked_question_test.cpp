// A question put to a forked process: its answer comes back; one that
// dies without answering, or hangs, gives none within the bound and holds
// nobody up; and the asker has no child left to wait for, answered or not,
// also where it inherits its orphans. The answer comes back whatever
// standard descriptors the asker was started with.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <initializer_list>
#include <string>

#include "in_a_child.h"
#include "platform/sdl/forked_question.h"

namespace {

using sdl_testing::InAChild;

using namespace std::chrono_literals;
using sdl_backend::ForkedQuestion;

// Whether this process has no child left, running or unreaped; a child
// that has ended is left unreaped, for the next look.
bool NoChildLeft() {
    siginfo_t info{};
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD;
}

char Answers() { return 'G'; }
char Dies() {
    raise(SIGKILL);
    return 'G';
}
char Hangs() {
    for (;;) {
        pause();
    }
}
char EndsWithoutAnswer() { _exit(3); }

struct Case {
    const char* name;
    ForkedQuestion::Question question;
    std::optional<char> expected;
    std::chrono::milliseconds bound;
};
// The bounds are far more than an answer or an end takes, on a busy
// machine too; only the hanging child uses its bound whole.
const Case kCases[] = {
    {"answers", Answers, 'G', 30s},
    {"dies", Dies, std::nullopt, 30s},
    {"ends without answering", EndsWithoutAnswer, std::nullopt, 30s},
    {"hangs", Hangs, std::nullopt, 300ms},
};

TEST(ForkedQuestion, GivesTheAnswerOrNoneAndLeavesNoChild) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ForkedQuestion question;
        ASSERT_TRUE(question.Ask(c.question));
        EXPECT_TRUE(NoChildLeft());
        EXPECT_EQ(question.Answer(c.bound), c.expected);
        EXPECT_TRUE(NoChildLeft());
        // Settled once: the same at once, and no second question.
        EXPECT_EQ(question.Answer(0ms), c.expected);
        EXPECT_FALSE(question.Ask(Answers));
    }
}

// An asker that inherits its orphans, as process 1 of a namespace or a
// child subreaper does, has the answering process as its own child: it
// must reap it, answered, late, abandoned or forgotten.
TEST(ForkedQuestion, LeavesNoChildWithAnAskerThatInheritsItsOrphans) {
    // The child's exit code: 0, or 1 + the first case that left a child.
    const auto start = std::chrono::steady_clock::now();
    const int failed = InAChild([] {
        if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
            return 100;
        }
        int index = 0;
        for (const Case& c : kCases) {
            ++index;
            ForkedQuestion question;
            if (!question.Ask(c.question) || question.Answer(c.bound) != c.expected ||
                !NoChildLeft()) {
                return index;
            }
        }
        ForkedQuestion abandoned;
        if (!abandoned.Ask(Hangs)) {
            return 101;
        }
        abandoned.Abandon();
        if (!NoChildLeft()) {
            return ++index;
        }
        {
            ForkedQuestion forgotten;
            if (!forgotten.Ask(Hangs)) {
                return 101;
            }
        }
        return NoChildLeft() ? 0 : ++index;
    });
    const char* names[] = {"", "answers", "dies", "ends without answering", "hangs",
                           "abandoned", "forgotten"};
    EXPECT_EQ(failed, 0) << (failed > 0 && failed <= 6 ? names[failed]
                                                       : "no subreaper, no question or no end")
                         << " left a child behind";
    // A hanging process is ended, not waited for until its lifetime ends.
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::seconds(ForkedQuestion::kLifetimeSeconds))
        << "the asker waited for a hanging process to end by itself";
}

// Started with standard descriptors closed, the asker gets its pipe among
// them unless it moves it: the answer must come back all the same, and the
// closed descriptors stay closed, as the game was started.
TEST(ForkedQuestion, AnswersWithStandardDescriptorsClosed) {
    const std::initializer_list<int> closedSets[] = {{0}, {2}, {0, 1}, {1, 2}, {0, 2}, {0, 1, 2}};
    for (const std::initializer_list<int>& closed : closedSets) {
        std::string name;
        for (int fd : closed) {
            name += std::to_string(fd) + " ";
        }
        SCOPED_TRACE("closed: " + name);
        // 0 when all is well, 1 without the answer, 2 when a closed
        // descriptor was taken by the question.
        const int result = InAChild([&closed] {
            for (int fd : closed) {
                close(fd);
            }
            ForkedQuestion question;
            if (!question.Ask(Answers)) {
                return 1;
            }
            for (int fd : closed) {
                if (fcntl(fd, F_GETFD) != -1) {
                    return 2;
                }
            }
            return question.Answer(30s) == 'G' ? 0 : 1;
        });
        EXPECT_EQ(result, 0) << (result == 1   ? "no answer"
                                 : result == 2 ? "a closed descriptor was taken"
                                               : "the child did not end by itself");
    }
}

TEST(ForkedQuestion, AbandonedOrNeverAskedGivesNoAnswer) {
    ForkedQuestion never;
    EXPECT_EQ(never.Answer(0ms), std::nullopt);

    ForkedQuestion abandoned;
    ASSERT_TRUE(abandoned.Ask(Hangs));
    abandoned.Abandon();
    EXPECT_TRUE(NoChildLeft());
    EXPECT_EQ(abandoned.Answer(0ms), std::nullopt);

    {
        ForkedQuestion forgotten;
        ASSERT_TRUE(forgotten.Ask(Hangs));
    }
    EXPECT_TRUE(NoChildLeft());
}

}  // namespace
