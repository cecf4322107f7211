/*
 * Keeps analytics events in a file, one JSON object per line, and sends them to the server in
 * batches, so that they outlast a restart or a lost connection. LogEvent trims an event, appends
 * it and schedules a send; sendBatch reads the file, posts the first valid events and removes them
 * once the server has accepted them. fileMutex_ covers the file, lines_ and sendScheduled_, but is
 * released during the request. sendScheduled_ stays set from scheduling until the send is over,
 * which keeps a second send from being queued beside it.
 */
#include "services/online/AnalyticsQueue.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/AtomicFile.h"
#include "engine/FileText.h"
#include "engine/Log.h"
#include "services/online/DeviceIdentity.h"
#include "services/online/ServerConnection.h"

namespace territory::online {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// What the server takes in one event; anything longer is cut here so one event cannot block the queue.
constexpr std::size_t kNameBytes = 64, kParamNameBytes = 64, kParamValueBytes = 256, kParams = 25;
constexpr std::size_t kMaxBatch = 500;

// Written without indentation, so line breaks inside strings are escaped and an event takes
// exactly one line. Invalid UTF-8 is replaced, where the default handler would throw.
std::string dumped(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// At most bytes bytes, never splitting a UTF-8 character.
std::string cut(const std::string& text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    // Steps back while the first byte left out is a continuation byte. For "aé" (61 C3 A9) and a
    // limit of 2, the byte at 2 is A9, so the end moves to 1 and "a" is returned.
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

bool validId(const std::string& id) {
    // The characters are taken as unsigned char because std::isalnum is undefined for negative
    // values.
    return !id.empty() && id.size() <= 64 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

// The event of one queue line, or null when the line is broken.
json eventOf(const std::string& line) {
    json j = json::parse(line, nullptr, false);
    // Each field's presence and type are tested before its value is read, so a line of valid JSON
    // with the wrong shape counts as broken and does not throw. The size limits match the cuts
    // made in LogEvent.
    if (!j.is_object() || !j.contains("id") || !j["id"].is_string() || !validId(j["id"].get<std::string>()) ||
        !j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty() ||
        j["name"].get<std::string>().size() > kNameBytes || !j.contains("time") || !j["time"].is_number_integer() ||
        !j.contains("params") || !j["params"].is_array() || j["params"].size() > kParams)
        return nullptr;
    for (const auto& p : j["params"])
        if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string() ||
            p[0].get<std::string>().size() > kParamNameBytes || p[1].get<std::string>().size() > kParamValueBytes)
            return nullptr;
    return j;
}

// The lines of the queue file's text, empty ones left out.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace

// The settings are forced into a workable range: a batch size of 0 becomes 1 and 1000 becomes 500,
// and the queue limit is at least 1. The body then counts the lines left by an earlier run, broken
// ones included, but sends nothing until Start or the next event.
AnalyticsQueue::AnalyticsQueue(ServerConnection& connection, fs::path dataFolder, std::string installation,
                               const OnlineSettings& settings)
    : connection_(connection),
      dataFolder_(std::move(dataFolder)),
      installation_(std::move(installation)),
      intervalSeconds_(settings.analyticsSendIntervalSeconds),
      batchSize_(
          static_cast<std::size_t>(std::clamp<int>(settings.analyticsBatchSize, 1, static_cast<int>(kMaxBatch)))),
      limit_(static_cast<std::size_t>(std::max(1, settings.analyticsQueueLimit))) {
    std::lock_guard lock(fileMutex_);
    const auto text = FileText::read(queueFile());
    if (!text || text->empty()) return;
    lines_ = linesOf(*text).size();
    // A run that stopped in the middle of an append left half a line: the next event starts a line of its own.
    if (text->back() != '\n') {
        std::ofstream out(queueFile(), std::ios::binary | std::ios::app);
        out << '\n';
    }
}

fs::path AnalyticsQueue::queueFile() const { return dataFolder_ / "Analytics" / "queue.jsonl"; }

std::vector<std::string> AnalyticsQueue::readLines() const {
    const auto text = FileText::read(queueFile());
    return text ? linesOf(*text) : std::vector<std::string>();
}

// The caller holds fileMutex_. The count is changed after the write, so a write that throws leaves
// lines_ as it was.
void AnalyticsQueue::rewrite(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += line + '\n';
    AtomicFile::write(queueFile(), bytes);
    lines_ = lines.size();
}

// The caller holds fileMutex_. While a send is pending the call does nothing, so a burst of events
// shares the send scheduled by the first one. Without a configured server the events simply
// collect in the file up to the limit.
void AnalyticsQueue::scheduleLocked(double delaySeconds) {
    if (!connection_.configured() || sendScheduled_) return;
    sendScheduled_ = true;
    connection_.RunOnWorker([this] { sendBatch(); },
                            std::chrono::milliseconds(static_cast<long long>(std::max(0.0, delaySeconds) * 1000)),
                            true);
}

void AnalyticsQueue::Start() {
    std::lock_guard lock(fileMutex_);
    // Events left over from an earlier run go out without waiting for the interval.
    if (lines_ > 0) scheduleLocked(0);
}

void AnalyticsQueue::LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
    std::string logLine = "Analytics " + eventName;
    for (const auto& [key, value] : parameters) logLine += " " + key + "=" + value;
    Log::info(logLine);

    const std::string name = cut(eventName, kNameBytes);
    // An empty name is refused here because eventOf would treat the stored line as broken.
    if (name.empty()) {
        Log::warn("Analytics: an event without a name is not kept");
        return;
    }
    if (parameters.size() > kParams) Log::warn("Analytics: " + name + " keeps only its first 25 parameters");
    // The parameters are stored as an array of pairs, not as an object, which keeps their order
    // and any repeated names.
    json params = json::array();
    for (std::size_t i = 0; i < parameters.size() && i < kParams; ++i)
        params.push_back(
            json::array({cut(parameters[i].first, kParamNameBytes), cut(parameters[i].second, kParamValueBytes)}));
    const auto time =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    json event;
    event["id"] = RandomHex(16);
    event["name"] = name;
    event["time"] = time;
    event["params"] = std::move(params);
    // The line is complete before the lock is taken, so the mutex is held for the file work alone.
    const std::string line = dumped(event);

    std::lock_guard lock(fileMutex_);
    try {
        fs::create_directories(queueFile().parent_path());
        {
            std::ofstream out(queueFile(), std::ios::binary | std::ios::app);
            out << line << '\n';
            out.flush();
            // A stream reports a failed write through its state and not by throwing, so the state
            // is checked after the flush and turned into an exception for the handler below.
            if (!out) throw std::runtime_error("cannot append to " + queueFile().string());
        }
        ++lines_;
        // With a limit of 100, the 101st line triggers the clean-up. If 3 lines are broken, 98
        // remain and no valid event is lost; if none is broken, the oldest event goes.
        if (lines_ > limit_) {
            // Broken lines go first: they would never be sent anyway.
            std::vector<std::string> lines = readLines();
            const std::size_t before = lines.size();
            std::erase_if(lines, [](const std::string& l) { return eventOf(l).is_null(); });
            if (lines.size() < before)
                Log::warn("Analytics: " + std::to_string(before - lines.size()) +
                          " broken line(s) of the queue skipped");
            if (lines.size() > limit_) {
                const std::size_t dropped = lines.size() - limit_;
                lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(dropped));
                Log::warn("Analytics: the queue is full, " + std::to_string(dropped) + " oldest event(s) dropped");
            }
            if (lines.size() < before) rewrite(lines);
        }
    } catch (const std::exception& e) {
        Log::error(std::string("Analytics: the event is not kept: ") + e.what());
        return;
    }
    scheduleLocked(intervalSeconds_);
}

void AnalyticsQueue::sendBatch() {
    json events = json::array();
    std::set<std::string> sentIds;
    std::set<std::string> broken;
    {
        std::lock_guard lock(fileMutex_);
        // The walk goes on after the batch is full, because the broken lines further down are
        // collected too.
        for (const std::string& line : readLines()) {
            json event = eventOf(line);
            if (event.is_null()) {
                broken.insert(line);
                continue;
            }
            // The size test has to come first: an id enters sentIds only when there is room for
            // its event, and ids in that set are later removed from the file. A second line with
            // the same id is not sent again, but leaves the file together with the first.
            if (events.size() < batchSize_ && sentIds.insert(event["id"].get<std::string>()).second)
                events.push_back(std::move(event));
        }
        if (!broken.empty())
            Log::warn("Analytics: " + std::to_string(broken.size()) + " broken line(s) of the queue skipped");
        // The batch holds at least one event, so an empty one means the file has no valid line and
        // can be emptied without losing an event.
        if (events.empty()) {
            if (!broken.empty()) {
                try {
                    rewrite({});
                } catch (const std::exception& e) {
                    Log::error(std::string("Analytics: cannot rewrite the queue: ") + e.what());
                }
            }
            // Cleared on this early way out as well; left set, it would keep later events from
            // scheduling a send.
            sendScheduled_ = false;
            return;
        }
    }

    json body;
    body["installation"] = installation_;
    body["events"] = std::move(events);
    // Sent without the lock, so LogEvent can go on appending while the network is slow.
    const HttpAnswer answer = connection_.SendNow({false, "/v1/analytics/batch", dumped(body), {}});

    std::lock_guard lock(fileMutex_);
    // Has to be cleared before the calls to scheduleLocked below, which do nothing while it is
    // set.
    sendScheduled_ = false;
    if (!answer.ok()) {
        Log::warn("Analytics: the batch was not taken, it is sent again later: " +
                  (answer.reached ? answer.errorStatus + " " + answer.errorMessage : answer.networkError));
        // The file has not been touched, so the same events are read again for the next try.
        scheduleLocked(intervalSeconds_);
        return;
    }
    // Only the events just sent leave the file: what was appended meanwhile stays.
    std::vector<std::string> kept;
    // The file is read afresh because LogEvent may have appended to it or trimmed it during the
    // request.
    for (std::string& line : readLines()) {
        if (broken.count(line)) continue;
        const json event = eventOf(line);
        if (!event.is_null() && sentIds.count(event["id"].get<std::string>())) continue;
        kept.push_back(std::move(line));
    }
    try {
        rewrite(kept);
    } catch (const std::exception& e) {
        // The next batch sends them again and the server counts them as duplicates.
        Log::error(std::string("Analytics: cannot rewrite the queue: ") + e.what());
        scheduleLocked(intervalSeconds_);
        return;
    }
    // What remains goes out in further batches without a pause: 1200 waiting events with a batch
    // size of 500 leave as 500, 500 and 200.
    if (!kept.empty()) scheduleLocked(0);
}

}  // namespace territory::online
