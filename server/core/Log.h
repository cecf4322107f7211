// The server's log: one line per event on stderr, with the time. Lines never hold a secret (no
// password, token, code or player key): callers pass paths, statuses, durations and account ids.
#pragma once

#include <functional>
#include <string>

namespace territory::server {

// Writes one line; safe from any thread.
void logLine(const std::string& line);
// Sends the lines to `sink` instead of stderr (tests read them); an empty function restores stderr.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace territory::server
