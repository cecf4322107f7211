// Reading the words of the command line.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace territory {

// The whole number the word spells (digits only, no sign), when it lies in [low, high].
inline std::optional<long long> wholeNumber(std::string_view text, long long low, long long high) {
    long long value = 0;
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

}  // namespace territory
