/*
 * Names the status values and reads configuration text as typed values. The three readers trim the
 * text first and accept it only as a whole, so trailing characters give 0 or false rather than a
 * partial value. LongValue tries an exact integer before falling back to DoubleValue.
 */
#include "services/online/OnlinePlatform.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/TextCase.h"

namespace territory::online {

OnlinePlatform* OnlinePlatform::Default = nullptr;

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators.
    return "UnavailableOther";
}

const char* SignInStatusName(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::Canceled: return "Canceled";
        case SignInStatus::InternalError: return "InternalError";
        case SignInStatus::DeveloperError: return "DeveloperError";
        case SignInStatus::NetworkError: return "NetworkError";
    }
    return "InternalError";
}

namespace {

std::string trimmed(const std::string& text) {
    // Taking unsigned char matters: std::isspace is undefined for negative values other than EOF.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    auto begin = std::find_if(text.begin(), text.end(), notSpace);
    // base() points just past the last non-space character. For blank text begin is at the end and
    // end at the start, so the test below gives an empty string.
    auto end = std::find_if(text.rbegin(), text.rend(), notSpace).base();
    return begin < end ? std::string(begin, end) : std::string();
}

}  // namespace

bool ConfigValue::BooleanValue() const {
    const std::string t = TextCase::lower(trimmed(text));
    return t == "true" || t == "1" || t == "yes" || t == "on";
}

std::int64_t ConfigValue::LongValue() const {
    const std::string t = trimmed(text);
    std::int64_t value = 0;
    const char* first = t.data();
    // from_chars accepts a minus sign but not a plus, so "+180" needs the plus skipped.
    if (!t.empty() && t.front() == '+') ++first;
    const auto [end, ec] = std::from_chars(first, t.data() + t.size(), value);
    if (ec == std::errc() && end == t.data() + t.size()) return value;
    // A whole number written as a decimal ("180.0") still reads as that number.
    const double d = DoubleValue();
    // The bound stays below 2^63, about 9.22e18, beyond which the cast would be undefined. "180.5"
    // fails the floor test and gives 0.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.2e18) return static_cast<std::int64_t>(d);
    return 0;
}

double ConfigValue::DoubleValue() const {
    const std::string t = trimmed(text);
    if (t.empty()) return 0;
    char* end = nullptr;
    const double value = std::strtod(t.c_str(), &end);
    // "12abc" leaves characters unread, and "inf", "nan" or an overflowing "1e999" is not finite;
    // each gives 0.
    if (end != t.c_str() + t.size() || !std::isfinite(value)) return 0;
    return value;
}

}  // namespace territory::online
