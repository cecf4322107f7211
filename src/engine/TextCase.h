// Comparing texts without regard to letter case (ASCII letters: addresses, key names, switch words).
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace territory::TextCase {

// The text with its ASCII letters in lower case.
inline std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Whether text begins with prefix in any case; prefix is written in lower case.
inline bool startsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
    return text.size() >= lowerPrefix.size() && lower(text.substr(0, lowerPrefix.size())) == lowerPrefix;
}

}  // namespace territory::TextCase
