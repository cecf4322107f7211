#include "services/online/ServerConnection.h"

#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/TextCase.h"

namespace territory::online {

struct ServerConnection::Client {
    std::unique_ptr<httplib::Client> http;
};

namespace {

// httplib wants "scheme://host:port" alone; an address with a path (a server behind a proxy) keeps
// that path in front of every request.
void splitUrl(const std::string& url, std::string& origin, std::string& basePath) {
    const std::size_t schemeEnd = url.find("://");
    const std::size_t pathStart = schemeEnd == std::string::npos ? std::string::npos : url.find('/', schemeEnd + 3);
    origin = pathStart == std::string::npos ? url : url.substr(0, pathStart);
    basePath = pathStart == std::string::npos ? std::string() : url.substr(pathStart);
    while (!basePath.empty() && basePath.back() == '/') basePath.pop_back();
    // The scheme in lower case, as httplib expects it.
    if (schemeEnd != std::string::npos) origin.replace(0, schemeEnd, TextCase::lower(origin.substr(0, schemeEnd)));
}

// A timeout of the settings, never below a millisecond.
std::chrono::microseconds timeout(float seconds) {
    return std::chrono::microseconds(std::llround(std::max(0.001, static_cast<double>(seconds)) * 1e6));
}

void readError(HttpAnswer& answer) {
    if (answer.ok()) return;
    const nlohmann::json j = nlohmann::json::parse(answer.body, nullptr, false);
    if (j.is_object() && j.contains("error") && j["error"].is_object()) {
        const auto& e = j["error"];
        if (e.contains("status") && e["status"].is_string()) answer.errorStatus = e["status"].get<std::string>();
        if (e.contains("message") && e["message"].is_string()) answer.errorMessage = e["message"].get<std::string>();
    }
    if (answer.errorMessage.empty()) answer.errorMessage = "The server answered HTTP " + std::to_string(answer.status);
}

}  // namespace

std::string HttpAnswer::failureMessage() const {
    return reached ? errorMessage : "The game server cannot be reached: " + networkError;
}

ServerConnection::ServerConnection(std::string serverUrl, const OnlineSettings& settings) {
    if (serverUrl.empty()) return;
    std::string origin;
    splitUrl(serverUrl, origin, basePath_);
    client_ = std::make_unique<Client>();
    client_->http = std::make_unique<httplib::Client>(origin);
    if (!client_->http->is_valid()) {
        Log::error("Online: the game server's address cannot be used, playing offline");
        client_.reset();
        return;
    }
    client_->http->set_connection_timeout(timeout(settings.connectTimeoutSeconds));
    client_->http->set_read_timeout(timeout(settings.requestTimeoutSeconds));
    client_->http->set_write_timeout(timeout(settings.requestTimeoutSeconds));
    client_->http->set_keep_alive(true);
    unreachablePause_ = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::max(0.0f, settings.unreachablePauseSeconds)));
    // A request goes out as headers then body: without this the body waits for the headers' delayed ACK.
    client_->http->set_tcp_nodelay(true);
    configured_ = true;
    worker_ = std::thread([this] { workerLoop(); });
}

ServerConnection::~ServerConnection() { Shutdown(); }

void ServerConnection::Shutdown() {
    if (!worker_.joinable()) return;
    std::unique_lock lock(mutex_);
    stopping_ = true;
    jobs_.clear();
    wake_.notify_all();
    // A request may start just after a stop: keep aborting until the worker has left.
    while (!workerDone_) {
        lock.unlock();
        client_->http->stop();
        lock.lock();
        wake_.wait_for(lock, std::chrono::milliseconds(10), [this] { return workerDone_; });
    }
    mainQueue_.clear();
    lock.unlock();
    worker_.join();
}

void ServerConnection::workerLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (jobs_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        auto earliest = std::min_element(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (earliest->due > now) {
            // A copy: the wait lets go of the lock, and a job queued meanwhile may move the vector.
            const auto due = earliest->due;
            wake_.wait_until(lock, due);
            continue;
        }
        // Of the jobs due, the game's own requests go before background work, each kind in order.
        auto first = std::min_element(jobs_.begin(), jobs_.end(), [now](const Job& a, const Job& b) {
            const bool aDue = a.due <= now, bDue = b.due <= now;
            if (aDue != bDue) return aDue;
            if (a.background != b.background) return !a.background;
            return a.order < b.order;
        });
        std::function<void()> work = std::move(first->work);
        jobs_.erase(first);
        running_ = true;
        lock.unlock();
        work();
        lock.lock();
        running_ = false;
    }
    workerDone_ = true;
    wake_.notify_all();
}

void ServerConnection::RunOnWorker(std::function<void()> work, std::chrono::milliseconds delay, bool background) {
    if (!configured_ || !work) return;
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back({std::chrono::steady_clock::now() + delay, nextOrder_++, background, std::move(work)});
    wake_.notify_all();
}

void ServerConnection::Send(HttpRequest request, std::function<void(const HttpAnswer&)> done) {
    RunOnWorker([this, request = std::move(request), done = std::move(done)] {
        HttpAnswer answer = SendNow(request);
        if (done) ToMainThread([answer = std::move(answer), done] { done(answer); });
    });
}

HttpAnswer ServerConnection::SendNow(const HttpRequest& request) {
    HttpAnswer answer;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            answer.networkError = "the game is closing";
            return answer;
        }
        // A server that could not be reached a moment ago is not tried again at once: against an
        // address that swallows packets every request would wait out the whole connection timeout,
        // and the sign-in's steps one after the other would hold the splash for many of them.
        if (std::chrono::steady_clock::now() < unreachableUntil_) {
            answer.networkError = "the game server could not be reached a moment ago";
            return answer;
        }
    }
    httplib::Headers headers;
    if (!request.bearerToken.empty()) headers.emplace("Authorization", "Bearer " + request.bearerToken);
    const std::string path = basePath_ + request.path;
    httplib::Result result = request.get ? client_->http->Get(path, headers)
                                         : client_->http->Post(path, headers, request.body, "application/json");
    if (!result) {
        answer.networkError = httplib::to_string(result.error());
        std::lock_guard lock(mutex_);
        if (!stopping_) unreachableUntil_ = std::chrono::steady_clock::now() + unreachablePause_;
        return answer;
    }
    answer.reached = true;
    answer.status = result->status;
    answer.body = result->body;
    readError(answer);
    return answer;
}

void ServerConnection::ToMainThread(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    mainQueue_.push_back(std::move(action));
}

std::size_t ServerConnection::Pump() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(mainQueue_);
    }
    for (auto& action : ready) action();
    return ready.size();
}

bool ServerConnection::Busy() const {
    std::lock_guard lock(mutex_);
    if (running_ || !mainQueue_.empty()) return true;
    const auto now = std::chrono::steady_clock::now();
    return std::any_of(jobs_.begin(), jobs_.end(), [now](const Job& j) { return j.due <= now; });
}

}  // namespace territory::online
