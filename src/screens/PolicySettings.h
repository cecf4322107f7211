// Where the privacy policy lives: the address shipped in the resource "PolicySettings", read at start.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace territory {

// Whether the text is an http or https web address with a host and nothing that could break out of
// it (no spaces or control characters).
bool isWebAddress(std::string_view url);

// The "privacyPolicyUrl" of that settings text; none (logged) when the text is broken or the address
// is not a web address.
std::optional<std::string> parsePrivacyPolicyUrl(std::string_view settingsText);

// The shipped address; none (logged) when the resource is missing or unusable.
std::optional<std::string> loadPrivacyPolicyUrl();

}  // namespace territory
