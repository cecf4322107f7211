#include "engine/Log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>

namespace territory::Log {
namespace {

std::atomic<bool> enabled{true};

spdlog::logger& logger() {
    static std::shared_ptr<spdlog::logger> instance = [] {
        auto l = spdlog::stderr_logger_st("territory");
        l->set_pattern("[%l] %v");
        return l;
    }();
    return *instance;
}

}  // namespace

void info(std::string_view message) {
    if (enabled) logger().info(message);
}
void warn(std::string_view message) {
    if (enabled) logger().warn(message);
}
void error(std::string_view message) {
    if (enabled) logger().error(message);
}

void setEnabled(bool on) { enabled = on; }
bool isEnabled() { return enabled; }

}  // namespace territory::Log
