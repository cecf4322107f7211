// Reading the words of the command line.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

namespace territory {

// The whole number the word spells (digits only, no sign), when it lies in [low, high].
inline std::optional<long long> wholeNumber(std::string_view text, long long low, long long high) {
    long long value = 0;
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

// The share from 0 to 1 the word spells as a decimal number (digits and one point, no sign).
inline std::optional<float> shareNumber(std::string_view text) {
    float value = 0;
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size() || !(value >= 0 && value <= 1)) return std::nullopt;
    return value;
}

// The picture size WIDTHxHEIGHT the word spells, each side 16 to 8192 pixels.
inline std::optional<std::pair<int, int>> pictureSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = wholeNumber(text.substr(0, x), 16, 8192);
    const auto h = wholeNumber(text.substr(x + 1), 16, 8192);
    if (!w || !h) return std::nullopt;
    return std::pair<int, int>(static_cast<int>(*w), static_cast<int>(*h));
}

}  // namespace territory
