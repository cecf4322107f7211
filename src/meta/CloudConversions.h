// How values of a cloud record are read: the loose conversions the merge rule relies on (a number
// may arrive as text and text as a number).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "meta/CloudRecord.h"

namespace territory::CloudConversions {

// The value as text: text as it is, whole numbers in decimal, true/false as "True"/"False", null as "".
std::string text(const CloudValue& value);
// The text as a 32-bit integer (surrounding spaces and a sign allowed), or nothing.
std::optional<int> parseInt(std::string_view text);
// The text as a boolean ("true"/"false" in any case, surrounding spaces allowed), or nothing.
std::optional<bool> parseBool(std::string_view text);
// The value as a boolean: booleans as they are, numbers true when not 0, text parsed; else nothing.
std::optional<bool> toBoolean(const CloudValue& value);
// The value as a 32-bit integer: whole numbers in range, other numbers rounded half to even, true 1,
// false 0, text parsed; else nothing.
std::optional<int> toInt32(const CloudValue& value);

}  // namespace territory::CloudConversions
