#include "replay_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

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

bool ParseNumber(const std::string& word, std::uint64_t max, std::uint64_t& value) {
    return ReadNumber(word, max, value) == NumberRead::Read;
}

// A number of milliseconds beyond what a script may name is refused with
// the bound, rather than as a word that is no time at all.
bool TimeTooLate(const std::string& word, std::string& error) {
    std::uint64_t value = 0;
    if (ReadNumber(word, kMaxMilliseconds, value) != NumberRead::TooLarge) {
        return false;
    }
    error = "a time is at most " + std::to_string(kMaxMilliseconds) + " ms, not " + word;
    return true;
}

bool ParseKey(const std::string& word, int& code) {
    std::uint64_t number = 0;
    if (ParseNumber(word, 255, number)) {
        if (number == 0) {
            return false;
        }
        code = static_cast<int>(number);
        return true;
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
bool ParseKeyEvent(const std::string& word, ScriptEvent& event) {
    const std::string lower = Lower(word);
    const std::string altPrefix = "alt+";
    bool altDown = false;
    if (lower == "alt") {
        event.virtualKey = VK_MENU;
    } else if (lower.rfind(altPrefix, 0) == 0) {
        altDown = true;
        if (!ParseKey(word.substr(altPrefix.size()), event.virtualKey)) {
            return false;
        }
    } else if (!ParseKey(word, event.virtualKey)) {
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

    const std::string when = Lower(w[0]);
    if (when == "limit") {
        std::uint64_t milliseconds = 0;
        std::uint64_t flips = 0;
        if (w.size() == 3 && TimeTooLate(w[1], error)) {
            return false;
        }
        if (w.size() != 3 || !ParseNumber(w[1], kMaxMilliseconds, milliseconds) ||
            !ParseNumber(w[2], kMaxFlip, flips)) {
            error = "expected: limit <milliseconds> <flips>";
            return false;
        }
        script.hasLimit = true;
        script.limitMilliseconds = static_cast<std::uint32_t>(milliseconds);
        script.limitFlips = static_cast<int>(flips);
        return true;
    }
    if (when != "at" && when != "flip") {
        error = "a line begins with at, flip or limit, not '" + w[0] + "'";
        return false;
    }
    const bool atFlip = when == "flip";
    if (!atFlip && w.size() >= 3 && TimeTooLate(w[1], error)) {
        return false;
    }
    std::uint64_t value = 0;
    if (w.size() < 3 ||
        !ParseNumber(w[1], atFlip ? kMaxFlip : kMaxMilliseconds, value) ||
        (atFlip && value == 0)) {
        error = atFlip ? "expected: flip <number from 1> <event>"
                       : "expected: at <milliseconds> <event>";
        return false;
    }

    const std::string what = Lower(w[2]);
    if (what == "shot") {
        if (!atFlip || w.size() != 3) {
            error = "expected: flip <number> shot";
            return false;
        }
        script.shotFlips.push_back(static_cast<int>(value));
        return true;
    }
    if (what == "screen") {
        if (atFlip || w.size() != 3) {
            error = "expected: at <milliseconds> screen";
            return false;
        }
        script.screenTimes.push_back(static_cast<std::uint32_t>(value));
        return true;
    }

    ScriptEvent event;
    event.when = atFlip ? headless::Moment::BeforeFlip(static_cast<int>(value))
                        : headless::Moment::AtMillisecond(static_cast<std::uint32_t>(value));
    if (what == "key") {
        if (w.size() != 4 || !ParseKeyEvent(w[3], event)) {
            error = "expected: key <code 1 to 255, a letter, a key name, alt or alt+<key>>";
            return false;
        }
    } else if (w.size() != 3 || !ParseEventKind(w[2], event.kind)) {
        error = "unknown event '" + w[2] +
                "' (key, focus-lost, focus-gained, close, surfaces-lost, shot, screen)";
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
