// The game's logging facade. Messages go to standard error (standard output belongs to the
// commands' own results); one switch turns all logging off, as release builds do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace territory::Log {

enum class Level { Info, Warn, Error, Off };

void info(std::string_view message);
void warn(std::string_view message);
void error(std::string_view message);

// "True" or "False": how the game's log lines write a yes or no.
inline const char* boolText(bool value) { return value ? "True" : "False"; }

// Messages below the level are dropped; Off drops everything.
void setLevel(Level level);
Level level();
// Turns logging on (every level) or off for the whole process.
void setEnabled(bool enabled);
bool isEnabled();

// Keeps a copy of every message that passes the level while it lives ("[info] text", "[warning] text",
// "[error] text"), from any thread; tests read what was logged. One capture at a time.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<std::string> lines() const;
    // Whether some line contains text.
    bool contains(std::string_view text) const;

private:
    friend void record(const char* level, std::string_view message);
    std::vector<std::string> lines_;
};

}  // namespace territory::Log
