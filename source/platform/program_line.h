#pragma once

// The one line the game writes on standard error when it cannot start. It
// begins with the game's own name, as the README shows it, whatever name
// the program was started by (a link, a launcher's name for it, a name
// with a line break in it), so that every such line reads alike.

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::string_view kProgramName = "glomper";

// Writes "<program>: <text>" and a line break on standard error, in one
// write. Whatever in `text` came from outside the program is shown already
// (quoted_text.h), so that the line stays one line; a byte of it is never
// lost to a C string's end. The replay tool names itself here too.
inline void SayOnStandardError(std::string_view program, std::string_view text) {
    std::string line(program);
    line.append(": ").append(text).append("\n");
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// The game's own line: "glomper: <text>".
inline void SayOnStandardError(std::string_view text) { SayOnStandardError(kProgramName, text); }

}  // namespace platform
