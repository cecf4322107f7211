// Where the game's usage events go: each one is appended at once to a queue file in the data folder
// (so the events of an offline session wait there), and, when the run has a server, sent from the
// worker in batches; a batch the server has taken is removed from the file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "services/AnalyticsManager.h"
#include "services/online/OnlineSettings.h"

namespace territory::online {

class ServerConnection;

class AnalyticsQueue final : public IAnalyticsService {
public:
    // installation: the device's id, which the server tells installations apart by.
    AnalyticsQueue(ServerConnection& connection, std::filesystem::path dataFolder, std::string installation,
                   const OnlineSettings& settings);

    void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
    // Sends what waits from an earlier run (when there is a server).
    void Start();

    std::filesystem::path queueFile() const;

private:
    std::vector<std::string> readLines() const;
    void rewrite(const std::vector<std::string>& lines);
    void scheduleLocked(double delaySeconds);
    void sendBatch();

    ServerConnection& connection_;
    std::filesystem::path dataFolder_;
    std::string installation_;
    double intervalSeconds_;
    std::size_t batchSize_;
    std::size_t limit_;

    std::mutex fileMutex_;
    std::size_t lines_ = 0;
    bool sendScheduled_ = false;
};

}  // namespace territory::online
