// The game's logging facade. Messages go to standard error (standard output belongs to the
// commands' own results); one switch turns all logging off, as release builds do.
#pragma once

#include <string_view>

namespace territory::Log {

enum class Level { Info, Warn, Error, Off };

void info(std::string_view message);
void warn(std::string_view message);
void error(std::string_view message);

// Messages below the level are dropped; Off drops everything.
void setLevel(Level level);
Level level();
// Turns logging on (every level) or off for the whole process.
void setEnabled(bool enabled);
bool isEnabled();

}  // namespace territory::Log
