/*
 * Turns the shipped settings resource into a checked address: read the text, parse it as JSON,
 * take the field, test it with isWebAddress. A failure at any step is logged and gives no value,
 * so callers get an address that passed the test or nothing.
 */
#include "screens/PolicySettings.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TextCase.h"

namespace territory {

namespace {

constexpr const char* kResource = "PolicySettings";

}  // namespace

bool isWebAddress(std::string_view url) {
    std::string_view rest;
    if (TextCase::startsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (TextCase::startsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // Unsigned, so bytes from 0x80 up are not negative and do not count as control characters.
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    // A host before any path, query or fragment.
    const std::size_t hostEnd = rest.find_first_of("/?#");
    // From "host/a?b" this takes "host"; from "/a" it takes nothing, which is refused. An '@'
    // would put user information in front of the real host.
    const std::string_view host = rest.substr(0, hostEnd);
    return !host.empty() && host.find('@') == std::string_view::npos;
}

std::optional<std::string> parsePrivacyPolicyUrl(std::string_view settingsText) {
    // With exceptions off, broken JSON gives a discarded value, which is no object and so fails
    // the check below.
    const nlohmann::json doc = nlohmann::json::parse(settingsText, nullptr, false);
    const auto field = doc.is_object() ? doc.find("privacyPolicyUrl") : doc.end();
    if (!doc.is_object() || field == doc.end() || !field->is_string()) {
        Log::error("PolicySettings: \"privacyPolicyUrl\" must be a text");
        return std::nullopt;
    }
    const std::string url = field->get<std::string>();
    if (!isWebAddress(url)) {
        Log::error("PolicySettings: the privacy policy address is not an http(s) address: " + url);
        return std::nullopt;
    }
    return url;
}

std::optional<std::string> loadPrivacyPolicyUrl() {
    const std::optional<std::string> text = Resources::readText(kResource);
    if (!text) {
        Log::error("PolicySettings: no resource PolicySettings");
        return std::nullopt;
    }
    return parsePrivacyPolicyUrl(*text);
}

}  // namespace territory
