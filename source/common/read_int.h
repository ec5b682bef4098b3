#pragma once

// The game's text data files ("maze.dat", "objects.dat", "dots.dat",
// "sprites.dat") are read as whole integers, one after another, separated
// by white space.

#include <cctype>
#include <istream>
#include <string>

// One whole integer of the file. A value that does not fit an int, or one
// run together with something else ("12abc"), is not an integer.
inline bool ReadInt(std::istream& in, int& value) {
    if (!(in >> value)) {
        return false;
    }
    const int next = in.peek();
    return next == std::char_traits<char>::eof() || std::isspace(next);
}
