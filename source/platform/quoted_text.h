#pragma once

// A text from outside the program (a value in a data file, a setting in
// the environment) as a one-line message shows it: between double quotes,
// every byte shown so that no two texts look alike and none breaks the
// line. A byte that would not print is shown as \xNN, and so is a hex
// digit right after such an escape, which would otherwise run into it; a
// backslash is shown as \\ and a double quote as \".

#include <string>
#include <string_view>

namespace platform {

inline std::string Quoted(std::string_view text) {
    const char* hex = "0123456789ABCDEF";
    std::string shown = "\"";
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
            if (c == '\\' || c == '"') {
                shown += '\\';
            }
            shown += byte;
        }
        afterEscape = escaped;
    }
    shown += '"';
    return shown;
}

}  // namespace platform
