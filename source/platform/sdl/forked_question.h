#pragma once

// A question put to a process forked for it, answered with one byte
// through a pipe. What that process does to find the answer (starting
// SDL's video, making an OpenGL renderer) costs its own memory, not the
// asking process's. It is forked twice over, its parent ending at once,
// so that the asker never has a child of its own to wait for: whether the
// answering process ends at once, later or never, the asker is not held
// up beyond the bound it waits for the answer, and leaves nothing behind.
// Where the asker inherits its own orphans (it is process 1 of its
// namespace, or a child subreaper), the answering process would come back
// to it as a zombie: there it is forked once, and ended and reaped by the
// asker once the answer is in, late or abandoned.

#include <sys/types.h>

#include <chrono>
#include <optional>

namespace sdl_backend {

class ForkedQuestion {
public:
    using Question = char (*)();

    // How long the answering process lives at most: one that hangs is
    // ended by the system then, whether the answer is still awaited or not.
    static constexpr unsigned kLifetimeSeconds = 10;

    ForkedQuestion() = default;
    ~ForkedQuestion();
    ForkedQuestion(const ForkedQuestion&) = delete;
    ForkedQuestion& operator=(const ForkedQuestion&) = delete;

    // Starts a process that runs `question` with its standard streams on
    // /dev/null and no other file of the asker's open, writes the answer
    // and ends without running the program's exit handlers. Called before
    // the process has any other thread, as the start of the video is. The
    // asker's standard descriptors are left as they are, closed ones too.
    // False when no process could be made, or one was asked already.
    bool Ask(Question question);

    // The answer, waited for up to `bound`. None when nothing was asked, or
    // the answering process ended without an answer or gave none in time;
    // every later call gives the same result at once.
    std::optional<char> Answer(std::chrono::milliseconds bound);

    // Stops listening: the answer is none from then on.
    void Abandon();

private:
    void StopListening();

    int answerPipe = -1;
    // The answering process while it is the asker's own child to reap;
    // -1 when it is the system's, or gone.
    pid_t answering = -1;
    bool settled = false;
    std::optional<char> answer;
};

}  // namespace sdl_backend
