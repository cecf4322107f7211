/*
 * Stamps each line with the UTC time and hands it to the installed sink, or to stderr while none
 * is set. One mutex guards both the sink and the writing, so lines from several threads do not mix
 * and setLogSink waits for a line in progress.
 */
#include "core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace territory::server {
namespace {

std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void(const std::string&)>& logSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

std::string timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

}  // namespace

void logLine(const std::string& line) {
    const std::string stamped = timestamp() + " " + line;
    std::lock_guard lock(logMutex());
    // The sink runs with the mutex held, so a sink that calls logLine or setLogSink would
    // deadlock.
    if (logSink()) {
        logSink()(stamped);
        return;
    }
    std::fprintf(stderr, "%s\n", stamped.c_str());
}

void setLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard lock(logMutex());
    logSink() = std::move(sink);
}

}  // namespace territory::server
