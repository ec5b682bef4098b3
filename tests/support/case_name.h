#pragma once

// A parameterised case's name made from the words that describe it ("flip 5
// key alt+f4" becomes flip_5_key_alt_f4), so that CTest lists each case
// by what it tries. Test names hold letters, digits and underscores only.

#include <cctype>
#include <string>

namespace testing_support {

inline std::string CaseName(const std::string& words) {
    std::string name;
    for (const char c : words) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return name;
}

}  // namespace testing_support
