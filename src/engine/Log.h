// The game's logging facade. Messages go to standard error (standard output belongs to the
// commands' own results); one switch turns all logging off, as release builds do.
#pragma once

#include <string_view>

namespace territory::Log {

void info(std::string_view message);
void warn(std::string_view message);
void error(std::string_view message);

// Turns logging on or off for the whole process.
void setEnabled(bool enabled);
bool isEnabled();

}  // namespace territory::Log
