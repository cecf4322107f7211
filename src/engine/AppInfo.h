// What the program calls itself: the identifier and version logged at start-up.
#pragma once

#include <string_view>

namespace territory::AppInfo {

// The application's identifier.
inline constexpr std::string_view identifier = "territory";
// The version of this build.
inline constexpr std::string_view version = "0.1.0";

}  // namespace territory::AppInfo
