#pragma once

// Why the game could not start, in plain words, for the one line that the
// shell writes on standard error when start-up ends early. Each reader of
// a data file, and the display set-up, notes what is wrong once, where it
// finds the fault; the shell alone writes it (WinMain). The game itself
// shows no message: a person who started it from a terminal is told why.
//
// The note is the last one made. Start-up stops at its first failure, so
// nothing notes anything after it; WinMain clears the note before it
// starts.

#include <cstddef>
#include <string>

namespace failure_reason_detail {

inline std::string& Note() {
    static std::string note;
    return note;
}

}  // namespace failure_reason_detail

// Notes "<subject>: <what>": the subject is the file refused ("maze.dat")
// or "display"; `what` says what is wrong with it. Returns false, so that
// a refusal reads `return NoteFailure(...);`.
inline bool NoteFailure(const std::string& subject, const std::string& what) {
    failure_reason_detail::Note() = subject + ": " + what;
    return false;
}

// The last note, or empty when there is none.
inline const std::string& FailureReason() {
    return failure_reason_detail::Note();
}

inline void ClearFailureReason() {
    failure_reason_detail::Note().clear();
}

// A bound as the messages write it: 10000 as "10,000".
inline std::string WithCommas(long long value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

// A pair of values as the messages write it: "(10001, 300)".
inline std::string Pair(long long a, long long b) {
    std::string text = "(";
    text += std::to_string(a);
    text += ", ";
    text += std::to_string(b);
    text += ")";
    return text;
}

// The values from -bound to bound as the messages write them:
// "-10,000 to 10,000".
inline std::string Range(long long bound) {
    return WithCommas(-bound) + " to " + WithCommas(bound);
}
