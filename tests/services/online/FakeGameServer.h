// What the online platform's tests talk to: a small game server on a free loopback port whose answers
// each test sets path by path, remembering every request it was sent; a port that takes connections
// but never answers; and the loop that runs the platform's frames until its answers are in.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "services/online/OnlineSettings.h"
#include "services/online/ServerPlatform.h"

namespace territory::test {

class FakeGameServer {
public:
    struct Seen {
        std::string method, path, body, bearer;
        nlohmann::json json() const { return nlohmann::json::parse(body, nullptr, false); }
    };
    using Handler = std::function<void(const Seen&, httplib::Response&)>;

    // keepAliveSeconds: how long the server keeps an idle connection open.
    explicit FakeGameServer(int keepAliveSeconds = 5) {
        server_.set_keep_alive_timeout(keepAliveSeconds);
        auto dispatch = [this](const httplib::Request& req, httplib::Response& res) {
            Seen seen{req.method, req.path, req.body, {}};
            const std::string auth = req.get_header_value("Authorization");
            if (auth.rfind("Bearer ", 0) == 0) seen.bearer = auth.substr(7);
            Handler handler;
            {
                std::lock_guard lock(mutex_);
                seen_.push_back(seen);
                auto it = handlers_.find(req.method + " " + req.path);
                if (it != handlers_.end()) handler = it->second;
            }
            if (handler) return handler(seen, res);
            refuse(res, 404, "NOT_FOUND", "no such path");
        };
        server_.set_tcp_nodelay(true);
        server_.Get(".*", dispatch);
        server_.Post(".*", dispatch);
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("the fake game server cannot bind a port");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~FakeGameServer() {
        // stop() only stops a server that has begun listening.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server_.stop();
        thread_.join();
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Answers "POST /v1/..." or "GET /v1/..." with handler from now on.
    void on(const std::string& methodAndPath, Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_[methodAndPath] = std::move(handler);
    }
    // Answers with status and body, always.
    void answer(const std::string& methodAndPath, int status, nlohmann::json body) {
        on(methodAndPath, [status, body](const Seen&, httplib::Response& res) { reply(res, status, body); });
    }

    std::vector<Seen> seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    // The requests sent to this path, oldest first.
    std::vector<Seen> seen(const std::string& path) const {
        std::vector<Seen> out;
        for (auto& s : seen())
            if (s.path == path) out.push_back(s);
        return out;
    }

    static void reply(httplib::Response& res, int status, const nlohmann::json& body) {
        res.status = status;
        res.set_content(body.dump(), "application/json");
    }
    static void refuse(httplib::Response& res, int status, const std::string& error, const std::string& message) {
        reply(res, status, {{"error", {{"status", error}, {"message", message}}}});
    }
    static nlohmann::json session(const std::string& userId, const std::string& idToken,
                                  const std::string& refreshToken, int expiresIn = 3600,
                                  nlohmann::json email = nullptr) {
        return {{"userId", userId},
                {"email", email},
                {"idToken", idToken},
                {"refreshToken", refreshToken},
                {"expiresIn", expiresIn}};
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Handler> handlers_;
    std::vector<Seen> seen_;
};

// A loopback port whose connections are taken by the system but never read or answered.
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd_, 64) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("the silent server cannot listen");
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(fd_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // How many connections were made to it since the last count (each is taken and closed).
    int takeConnections() {
        int count = 0;
        pollfd ready{fd_, POLLIN, 0};
        while (::poll(&ready, 1, 0) > 0) {
            const int connection = ::accept(fd_, nullptr, nullptr);
            if (connection < 0) break;
            ::close(connection);
            ++count;
        }
        return count;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Settings that fail fast and send analytics only when a test asks.
inline online::OnlineSettings testSettings() {
    online::OnlineSettings s;
    s.accountEmailDomain = "@players.territory.invalid";
    s.connectTimeoutSeconds = 1;
    s.requestTimeoutSeconds = 1;
    s.analyticsSendIntervalSeconds = 3600;
    return s;
}

// Runs frames (Pump) until the platform has nothing in flight and nothing waiting; false after 20 s.
inline bool settle(online::ServerPlatform& platform) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        platform.Pump();
        if (!platform.Busy()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Runs frames until done() holds; false after 20 s.
inline bool pumpUntil(online::ServerPlatform& platform, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        platform.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace territory::test
