// A question put to a forked process: its answer comes back; one that
// dies without answering, or hangs, gives none within the bound and holds
// nobody up; and the asker has no child left to wait for, answered or not.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/sdl/forked_question.h"

namespace {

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

TEST(ForkedQuestion, GivesTheAnswerOrNoneAndLeavesNoChild) {
    struct Case {
        const char* name;
        ForkedQuestion::Question question;
        std::optional<char> expected;
        std::chrono::milliseconds bound;
    };
    // The bounds are far more than an answer or an end takes, on a busy
    // machine too; only the hanging child uses its bound whole.
    const Case cases[] = {
        {"answers", Answers, 'G', 30s},
        {"dies", Dies, std::nullopt, 30s},
        {"ends without answering", EndsWithoutAnswer, std::nullopt, 30s},
        {"hangs", Hangs, std::nullopt, 300ms},
    };
    for (const Case& c : cases) {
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
