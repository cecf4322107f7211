/*
 * Turns loosely typed JSON values into text, booleans or 32-bit integers by branching on the type
 * the value holds. The two value converters hand strings to the matching text parser, which trims
 * before it reads. Input that doesn't fit comes back as an empty optional, so a caller can tell it
 * from a real 0 or false. No state is kept between calls.
 */
#include "meta/CloudConversions.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace territory::CloudConversions {
namespace {

// The result is a view into the caller's characters, so it must not outlive them; all-space input
// ends up empty.
std::string_view trimmed(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Checking before the cast keeps an oversized value from wrapping: 2147483648 gives nothing.
std::optional<int> fromWide(std::int64_t v) {
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace


std::string text(const CloudValue& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::string: return value.get<std::string>();
    case nlohmann::json::value_t::boolean: return Log::boolText(value.get<bool>());
    case nlohmann::json::value_t::null: return "";
    case nlohmann::json::value_t::number_integer: return std::to_string(value.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned: return std::to_string(value.get<std::uint64_t>());
    case nlohmann::json::value_t::number_float: {
        // A whole number written with a point reads like one written without.
        const double d = value.get<double>();
        // The 1e15 bound keeps the cast exact and within 64 bits: 5.0 becomes "5", while 2.5 falls
        // through to dump().
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 1e15) return std::to_string(static_cast<std::int64_t>(d));
        return value.dump();
    }
    default: return value.dump();  // lists and objects keep their brackets and never parse as numbers
    }
}

std::optional<int> parseInt(std::string_view s) {
    s = trimmed(s);
    // from_chars accepts a minus but not a plus, so the plus is dropped first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    std::int64_t v = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Parsing must consume the whole text, so "12abc" and "3.0" give nothing.
    if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return fromWide(v);
}

std::optional<bool> parseBool(std::string_view s) {
    s = trimmed(s);
    if (equalsIgnoringCase(s, "true")) return true;
    if (equalsIgnoringCase(s, "false")) return false;
    return std::nullopt;
}

// Text is stricter than numbers here: the number 1 is true, the text "1" gives nothing.
std::optional<bool> toBoolean(const CloudValue& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0.0;
    if (value.is_string()) return parseBool(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<int> toInt32(const CloudValue& value) {
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    // is_number_integer() also holds for unsigned values, which need their own branch because they
    // can exceed the signed 64-bit range.
    if (value.is_number_integer() && !value.is_number_unsigned()) return fromWide(value.get<std::int64_t>());
    if (value.is_number_unsigned()) {
        const std::uint64_t v = value.get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? std::optional<int>(static_cast<int>(v))
                                                                                : std::nullopt;
    }
    if (value.is_number_float()) {
        const double rounded = std::nearbyint(value.get<double>());  // the default rounding mode: half to even
        // Range is tested after rounding, so 2147483647.5, which rounds to 2147483648, is refused.
        // NaN would pass both comparisons, hence the isfinite test.
        if (!std::isfinite(rounded) || rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(rounded);
    }
    if (value.is_string()) return parseInt(value.get_ref<const std::string&>());
    return std::nullopt;
}

}  // namespace territory::CloudConversions
