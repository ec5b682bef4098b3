#pragma once

// The values of one of the game's text data files ("maze.dat",
// "objects.dat", "dots.dat", "sprites.dat"): whole decimal integers, each
// with an optional sign, separated by white space; line breaks mean
// nothing. A reader takes them one after another and, when it refuses the
// file, notes why once (common/failure_reason.h): here for what is wrong
// with the text itself, in the reader for what is wrong with a value.

#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/data_file.h"
#include "common/failure_reason.h"
#include "platform/quoted_text.h"

class DataReader {
public:
    explicit DataReader(const char* name) : name(name), file(name) {}

    DataReader(const DataReader&) = delete;
    DataReader& operator=(const DataReader&) = delete;

    // False, with the reason noted, when the file could not be opened.
    bool Open() { return file.IsOpen() || Refuse(file.WhyNotOpen()); }

    // How many values the file's layout holds in all, once the reader
    // knows, so that a file that ends early says how far it got of them.
    void Expect(long long total) { expected = total; }

    // The next value. It must stand alone: a value run together with
    // anything else ("12abc", "16.5") is no whole number.
    bool Read(int& value) { return Scan(value, false); }

    // The last value the layout needs. The reader stops right after its
    // digits: whatever follows it in the file is never looked at, so that a
    // byte glued to the end (a DOS end-of-file mark, say) does no harm.
    bool ReadLast(int& value) { return Scan(value, true); }

    // Either, as the reader knows beforehand whether this is the last value.
    bool Read(int& value, bool last) { return Scan(value, last); }

    // After ReadLast, for a value that turns out not to be the last after
    // all (a count that is not zero): it must stand alone like any other.
    bool StandsAlone() {
        int c = file.Peek();
        if (file.PastBound() || file.ReadFailed()) {
            return RefuseWhereTheTextEnds();
        }
        if (c == DataFile::kEnd || IsSpace(c)) {
            return true;
        }
        --valuesRead;
        TakeTheRestOfTheWord(lastToken, c);
        if (file.PastBound() || file.ReadFailed()) {
            return RefuseWhereTheTextEnds();
        }
        return RefuseValue(lastToken, " is not a whole number");
    }

    // Values read so far.
    int ValuesRead() const { return valuesRead; }

    // Notes "<file>: <what>" as the reason the file is refused; false.
    bool Refuse(const std::string& what) { return NoteFailure(name, what); }

private:
    static bool IsSpace(int c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }

    static bool IsDigit(int c) { return c >= '0' && c <= '9'; }

    // How many of a refused value's bytes its message shows.
    static constexpr std::size_t kShown = 20;

    // Keeps the bytes of a value that may be refused: its first kShown, and
    // one more to tell that it was cut.
    static void Keep(std::string& token, int c) {
        if (token.size() <= kShown) {
            token += static_cast<char>(c);
        }
    }

    // A kept value as its message shows it, quoted byte for byte
    // (platform/quoted_text.h). A value that was cut has "..." after the
    // closing quote, where it cannot be taken for bytes of the value.
    static std::string Shown(const std::string& token) {
        const std::string shown = platform::Quoted(std::string_view(token).substr(0, kShown));
        return token.size() > kShown ? shown + "..." : shown;
    }

    // Takes the bytes from `c`, the one Peek gave, to the next white space
    // or the end, kept in `token` for the message that refuses them.
    void TakeTheRestOfTheWord(std::string& token, int c) {
        while (c != DataFile::kEnd && !IsSpace(c)) {
            Keep(token, c);
            file.Take();
            c = file.Peek();
        }
    }

    bool Scan(int& value, bool last) {
        while (IsSpace(file.Peek())) {
            file.Take();
        }
        int c = file.Peek();
        if (c == DataFile::kEnd) {
            return RefuseWhereTheTextEnds();
        }
        std::string token;
        bool negative = false;
        if (c == '+' || c == '-') {
            negative = c == '-';
            Keep(token, c);
            file.Take();
        }
        // Far enough to tell every int from every number that is none; the
        // digits beyond only have to be read past.
        constexpr long long kBeyondInt = static_cast<long long>(INT_MAX) + 2;
        long long magnitude = 0;
        int digits = 0;
        while (IsDigit(c = file.Peek())) {
            Keep(token, c);
            file.Take();
            ++digits;
            if (magnitude < kBeyondInt) {
                magnitude = magnitude * 10 + (c - '0');
            }
        }
        // A value must stand alone, but nothing after the last digits of
        // the last value is read, unless they are no number at all and the
        // rest of the word is wanted to say so.
        const bool glued = c != DataFile::kEnd && !IsSpace(c) && (!last || digits == 0);
        if (glued) {
            TakeTheRestOfTheWord(token, c);
        }
        if (file.PastBound() || file.ReadFailed()) {
            return RefuseWhereTheTextEnds();
        }
        if (digits == 0 || glued) {
            return RefuseValue(token, " is not a whole number");
        }
        const long long signedValue = negative ? -magnitude : magnitude;
        if (signedValue < INT_MIN || signedValue > INT_MAX) {
            return RefuseValue(token, " does not fit in 32 bits");
        }
        value = static_cast<int>(signedValue);
        lastToken = token;
        ++valuesRead;
        return true;
    }

    // The value after the ones read so far, shown as it stands in the file.
    bool RefuseValue(const std::string& token, const char* what) {
        return Refuse("value " + std::to_string(valuesRead + 1) + ", " + Shown(token) + "," + what);
    }

    // The text ended where the reader wanted more of it: the file is short,
    // could not be read on, or would have to be read past the bound.
    bool RefuseWhereTheTextEnds() {
        if (file.PastBound()) {
            return Refuse("more than " + std::to_string(kMaxDataFileBytes >> 20) +
                          " MiB before its last value");
        }
        if (file.ReadFailed()) {
            return Refuse(WhyFileFailed(ERROR_READ_FAULT));
        }
        if (valuesRead == 0) {
            return Refuse("holds no values");
        }
        std::string what = "ends after " + std::to_string(valuesRead);
        if (expected > 0) {
            what += " of its " + std::to_string(expected);
        }
        return Refuse(what + (valuesRead == 1 && expected <= 0 ? " value" : " values"));
    }

    std::string name;
    DataFile file;
    long long expected = 0;
    int valuesRead = 0;
    std::string lastToken;  // the last value read, as it stood
};
