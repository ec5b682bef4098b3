#pragma once

// A text from outside the program (a value in a data file, a setting in
// the environment, a path or a word the replay tool was given, a reason a
// library gives) as a one-line message shows it: every byte shown so that
// no two texts look alike and none breaks the line. A byte that would not
// print is shown as \xNN, and so is a hex digit right after such an escape,
// which would otherwise run into it; a backslash is shown as \\.

#include <string>
#include <string_view>

namespace platform {

namespace quoted_text_detail {

inline std::string Shown(std::string_view text, bool quoted) {
    const char* hex = "0123456789ABCDEF";
    std::string shown;
    bool afterEscape = false;
    for (const char byte : text) {
        const int c = static_cast<unsigned char>(byte);
        const bool hexDigit =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        const bool escaped = c < ' ' || c > '~' || (afterEscape && hexDigit);
        if (escaped) {
            shown += "\\x";
            shown += hex[c >> 4];
            shown += hex[c & 15];
        } else {
            if (c == '\\' || (quoted && c == '"')) {
                shown += '\\';
            }
            shown += byte;
        }
        afterEscape = escaped;
    }
    return shown;
}

}  // namespace quoted_text_detail

// Between double quotes, a double quote inside shown as \": for a text the
// message names, such as a value, a setting or a path.
inline std::string Quoted(std::string_view text) {
    return '"' + quoted_text_detail::Shown(text, true) + '"';
}

// Without quotes, a double quote shown as it is: for a text that stands in
// a message as its own words, such as a library's reason, so that one that
// prints reads word for word.
inline std::string Escaped(std::string_view text) {
    return quoted_text_detail::Shown(text, false);
}

}  // namespace platform
