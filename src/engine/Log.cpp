/*
 * Filters messages by a process-wide level, writes those that pass to standard error through
 * spdlog, and copies them into the registered capture, if there is one. The level is atomic, while
 * one mutex guards both the capture pointer and the captured lines.
 */
#include "engine/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>

namespace territory::Log {
namespace {

std::atomic<Level> current{Level::Info};

spdlog::logger& logger() {
    // spdlog throws when a logger name is registered twice, so the function-local static makes
    // creation happen once, on first use.
    static std::shared_ptr<spdlog::logger> instance = [] {
        auto l = spdlog::stderr_logger_mt("territory");
        l->set_pattern("[%l] %v");
        return l;
    }();
    return *instance;
}

// Relies on the order of the enum: at Warn, Info fails the test (1 <= 0) while Error passes (1 <=
// 2).
bool passes(Level l) { return current.load() <= l; }

// The capture in force and its lines, under one lock: a message logged on another thread must never
// reach a capture whose destructor has begun.
std::mutex captureLock;
Capture* capture = nullptr;

}  // namespace

void record(const char* levelName, std::string_view message) {
    std::lock_guard registered(captureLock);
    Capture* c = capture;
    if (!c) return;
    c->lines_.push_back(std::string("[") + levelName + "] " + std::string(message));
}

Capture::Capture() {
    std::lock_guard registered(captureLock);
    capture = this;
}
Capture::~Capture() {
    std::lock_guard registered(captureLock);
    // A newer capture may have taken over; its registration must survive this one's end.
    if (capture == this) capture = nullptr;
}

std::vector<std::string> Capture::lines() const {
    std::lock_guard lock(captureLock);
    return lines_;
}

bool Capture::contains(std::string_view text) const {
    std::lock_guard lock(captureLock);
    for (const std::string& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void info(std::string_view message) {
    if (!passes(Level::Info)) return;
    logger().info(message);
    record("info", message);
}
void warn(std::string_view message) {
    if (!passes(Level::Warn)) return;
    logger().warn(message);
    record("warning", message);
}
void error(std::string_view message) {
    if (!passes(Level::Error)) return;
    logger().error(message);
    record("error", message);
}

void setLevel(Level l) { current = l; }
Level level() { return current; }
// Switching on sets Info, so an earlier Warn or Error threshold is not restored.
void setEnabled(bool on) { current = on ? Level::Info : Level::Off; }
bool isEnabled() { return current.load() != Level::Off; }

}  // namespace territory::Log
