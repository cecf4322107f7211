/*
 * Checks each message against one process-wide level before passing it to a logger built on first
 * use.
 */
#include "engine/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>

namespace territory::Log {
namespace {

std::atomic<Level> current{Level::Info};

// The _st sink takes no lock, so messages must not be logged from two threads at once.
spdlog::logger& logger() {
    static std::shared_ptr<spdlog::logger> instance = [] {
        auto l = spdlog::stderr_logger_st("territory");
        l->set_pattern("[%l] %v");
        return l;
    }();
    return *instance;
}

// Relies on the order of Level's values: at Warn (1), Info fails 1 <= 0 and Error passes 1 <= 2.
bool passes(Level l) { return current.load() <= l; }

}  // namespace

void info(std::string_view message) {
    if (passes(Level::Info)) logger().info(message);
}
void warn(std::string_view message) {
    if (passes(Level::Warn)) logger().warn(message);
}
void error(std::string_view message) {
    if (passes(Level::Error)) logger().error(message);
}

void setLevel(Level l) { current = l; }
Level level() { return current; }
// Turning logging on resets the level to Info, so an earlier setLevel(Warn) is lost.
void setEnabled(bool on) { current = on ? Level::Info : Level::Off; }
bool isEnabled() { return current.load() != Level::Off; }

}  // namespace territory::Log
