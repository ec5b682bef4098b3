#include "replay_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>
#include <vector>

#include "platform/quoted_text.h"
#include "platform/system_keys.h"

namespace replay {

namespace {

// The latest millisecond a script may name, about 24 days. The headless
// backend reads how far ahead of its clock a moment lies as a signed 32-bit
// difference (Ahead in headless_input.cpp), so a moment more than this after
// the clock's start would read as passed at once; every time up to it plays
// as written, and none of them runs past the 32-bit wrap of the clock.
constexpr std::uint64_t kMaxMilliseconds = 0x7FFFFFFF;
static_assert(headless::kClockStart + kMaxMilliseconds <= 0xFFFFFFFFu);

// The largest flip number a script may name: far beyond any session.
constexpr std::uint64_t kMaxFlip = 100000000;

struct NamedKey {
    const char* name;
    int code;
};

constexpr NamedKey kNamedKeys[] = {
    {"esc", VK_ESCAPE},   {"escape", VK_ESCAPE}, {"left", VK_LEFT},     {"up", VK_UP},
    {"right", VK_RIGHT},  {"down", VK_DOWN},     {"space", VK_SPACE},   {"enter", VK_RETURN},
    {"return", VK_RETURN}, {"shift", VK_SHIFT},  {"tab", VK_TAB},
};

std::string Lower(std::string word) {
    for (char& c : word) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return word;
}

enum class NumberRead { Read, TooLarge, NotANumber };

// A whole word as an unsigned number, decimal or with 0x in hexadecimal.
NumberRead ReadNumber(const std::string& word, std::uint64_t max, std::uint64_t& value) {
    const char* first = word.data();
    const char* last = word.data() + word.size();
    int base = 10;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        first += 2;
        base = 16;
    }
    if (first == last) {
        return NumberRead::NotANumber;
    }
    const std::from_chars_result result = std::from_chars(first, last, value, base);
    if (result.ptr != last) {
        return NumberRead::NotANumber;
    }
    if (result.ec == std::errc::result_out_of_range || (result.ec == std::errc() && value > max)) {
        return NumberRead::TooLarge;
    }
    return result.ec == std::errc() ? NumberRead::Read : NumberRead::NotANumber;
}

// A number of milliseconds, at most the bound; a later one is refused
// with the bound, a word that is no time at all as such.
bool ParseTime(const std::string& word, std::uint64_t& value, std::string& error) {
    switch (ReadNumber(word, kMaxMilliseconds, value)) {
        case NumberRead::Read:
            return true;
        case NumberRead::TooLarge:
            // Only a number comes this far, which shows as it is.
            error = "a time is at most " + std::to_string(kMaxMilliseconds) + " ms, not " + word;
            return false;
        case NumberRead::NotANumber:
            break;
    }
    error = "a time is a number of milliseconds, not " + platform::Quoted(word);
    return false;
}

// A number from `least` to the flip bound: a flip's number, or a limit's
// number of flips, as `what` names it.
bool ParseFlips(const std::string& word, std::uint64_t least, const char* what,
                std::uint64_t& value, std::string& error) {
    if (ReadNumber(word, kMaxFlip, value) == NumberRead::Read && value >= least) {
        return true;
    }
    error = std::string(what) + " is " + std::to_string(least) + " to " +
            std::to_string(kMaxFlip) + ", not " + platform::Quoted(word);
    return false;
}

constexpr const char* kKeyForms = "a code 1 to 255, a letter, a key name, alt or alt+<key>";

bool ParseKey(const std::string& word, int& code, std::string& error) {
    std::uint64_t number = 0;
    switch (ReadNumber(word, 255, number)) {
        case NumberRead::Read:
            if (number != 0) {
                code = static_cast<int>(number);
                return true;
            }
            [[fallthrough]];
        case NumberRead::TooLarge:
            error = "a key code is 1 to 255, not " + platform::Quoted(word);
            return false;
        case NumberRead::NotANumber:
            break;
    }
    // A letter stands for its own key, which reports the capital's code. A
    // digit is read as a code, so the digit keys are written 0x30 to 0x39.
    if (word.size() == 1 && std::isalpha(static_cast<unsigned char>(word[0]))) {
        code = std::toupper(static_cast<unsigned char>(word[0]));
        return true;
    }
    const std::string lower = Lower(word);
    for (const NamedKey& key : kNamedKeys) {
        if (lower == key.name) {
            code = key.code;
            return true;
        }
    }
    // f1 to f12.
    const bool functionKey =
        lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f' &&
        std::all_of(lower.begin() + 1, lower.end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    const int function = functionKey ? std::stoi(lower.substr(1)) : 0;
    if (function < 1 || function > 12) {
        error = "unknown key " + platform::Quoted(word) + " (" + kKeyForms + ")";
        return false;
    }
    code = VK_F1 + function - 1;
    return true;
}

// A key as a `key` line names it: alone, `alt` for Alt itself, or
// `alt+<key>` for a key pressed while Alt is held. It arrives as the
// keyboard would bring it: Alt, F10 and whatever comes with Alt are the
// system's keys, and Alt's flag is set on Alt and on what comes with it
// (alt+f4 closes the game), whether a key is named or given by its code.
bool ParseKeyEvent(const std::string& word, ScriptEvent& event, std::string& error) {
    const std::string lower = Lower(word);
    const std::string altPrefix = "alt+";
    bool altDown = false;
    if (lower == "alt") {
        event.virtualKey = VK_MENU;
    } else if (lower.rfind(altPrefix, 0) == 0) {
        altDown = true;
        // What comes after alt+ is named where it is wrong; nothing at all
        // after it, or Alt again, is named by the whole word.
        const std::string key = word.substr(altPrefix.size());
        const bool noKey = key.empty() || Lower(key) == "alt";
        if (!ParseKey(noKey ? word : key, event.virtualKey, error)) {
            return false;
        }
    } else if (!ParseKey(word, event.virtualKey, error)) {
        return false;
    }
    event.kind = platform::IsSystemKey(event.virtualKey, altDown) ? backend::EventKind::SystemKey
                                                                  : backend::EventKind::Key;
    event.altHeld = platform::AltHeld(event.virtualKey, altDown);
    return true;
}

bool ParseEventKind(const std::string& word, backend::EventKind& kind) {
    const std::string lower = Lower(word);
    if (lower == "focus-lost") {
        kind = backend::EventKind::FocusLost;
    } else if (lower == "focus-gained") {
        kind = backend::EventKind::FocusGained;
    } else if (lower == "close") {
        kind = backend::EventKind::Close;
    } else if (lower == "surfaces-lost") {
        kind = backend::EventKind::SurfacesLost;
    } else {
        return false;
    }
    return true;
}

// The words of one line, each refusal naming what is wrong in it: the
// word that cannot stand where it stands, quoted byte for byte so that no
// byte in it breaks the line or cuts it short, or the word the line ends
// before.
class LineWords {
public:
    LineWords(const std::vector<std::string>& words, std::string& error)
        : words(words), error(error) {}

    // Word `index`, or false when the line ends before it, which is then
    // the refusal: "the line ends before its <what>: <form>".
    bool Has(std::size_t index, const char* what, const char* form) {
        if (index < words.size()) {
            return true;
        }
        error = std::string("the line ends before its ") + what + ": " + form;
        return false;
    }

    // True when nothing follows word `last`; otherwise false, and the
    // refusal names the first word too many.
    bool EndsAfter(std::size_t last, const std::string& what) {
        if (words.size() <= last + 1) {
            return true;
        }
        error = "nothing can follow " + what + ", not " + platform::Quoted(words[last + 1]);
        return false;
    }

private:
    const std::vector<std::string>& words;
    std::string& error;
};

}  // namespace

bool ParseScriptLine(const std::string& line, Script& script, std::string& error) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::vector<std::string> w;
    for (std::string word; words >> word;) {
        w.push_back(word);
    }
    if (w.empty()) {
        return true;
    }
    LineWords parts(w, error);

    const std::string when = Lower(w[0]);
    if (when == "limit") {
        const char* form = "limit <milliseconds> <flips>";
        std::uint64_t milliseconds = 0;
        std::uint64_t flips = 0;
        if (!parts.Has(1, "milliseconds", form) || !ParseTime(w[1], milliseconds, error) ||
            !parts.Has(2, "number of flips", form) ||
            !ParseFlips(w[2], 0, "a number of flips", flips, error) ||
            !parts.EndsAfter(2, "the number of flips")) {
            return false;
        }
        script.hasLimit = true;
        script.limitMilliseconds = static_cast<std::uint32_t>(milliseconds);
        script.limitFlips = static_cast<int>(flips);
        return true;
    }
    if (when != "at" && when != "flip") {
        error = "a line begins with at, flip or limit, not " + platform::Quoted(w[0]);
        return false;
    }
    const bool atFlip = when == "flip";
    const char* form = atFlip ? "flip <number from 1> <event>" : "at <milliseconds> <event>";
    std::uint64_t value = 0;
    if (!parts.Has(1, atFlip ? "flip number" : "milliseconds", form) ||
        !(atFlip ? ParseFlips(w[1], 1, "a flip number", value, error)
                 : ParseTime(w[1], value, error)) ||
        !parts.Has(2, "event", form)) {
        return false;
    }

    const std::string what = Lower(w[2]);
    if (what == "shot") {
        if (!atFlip) {
            error = "a shot is taken at a flip, not at a time: flip <number> shot";
            return false;
        }
        if (!parts.EndsAfter(2, "shot")) {
            return false;
        }
        script.shotFlips.push_back(static_cast<int>(value));
        return true;
    }
    if (what == "screen") {
        if (atFlip) {
            error = "a screen is written at a time, not at a flip: at <milliseconds> screen";
            return false;
        }
        if (!parts.EndsAfter(2, "screen")) {
            return false;
        }
        script.screenTimes.push_back(static_cast<std::uint32_t>(value));
        return true;
    }

    ScriptEvent event;
    event.when = atFlip ? headless::Moment::BeforeFlip(static_cast<int>(value))
                        : headless::Moment::AtMillisecond(static_cast<std::uint32_t>(value));
    if (what == "key") {
        const std::string keyForm = std::string("key <") + kKeyForms + ">";
        if (!parts.Has(3, "key", keyForm.c_str()) || !ParseKeyEvent(w[3], event, error) ||
            !parts.EndsAfter(3, "the key")) {
            return false;
        }
    } else if (!ParseEventKind(w[2], event.kind)) {
        error = "unknown event " + platform::Quoted(w[2]) +
                " (key, focus-lost, focus-gained, close, surfaces-lost, shot, screen)";
        return false;
    } else if (!parts.EndsAfter(2, what)) {
        return false;
    }
    script.events.push_back(event);
    return true;
}

bool ParseScript(std::istream& in, Script& script, std::string& error) {
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::string reason;
        if (!ParseScriptLine(line, script, reason)) {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
    }
    if (in.bad()) {
        error = "the script could not be read";
        return false;
    }
    return true;
}

}  // namespace replay
