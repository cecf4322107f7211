// The game's line to its server: one worker thread that makes the HTTP requests (and the analytics
// sender's jobs) one after another, and a queue that brings every answer back to the main thread,
// where Pump runs it. Without a server there is no thread at all.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/online/OnlineSettings.h"

namespace territory::online {

// What came back for one request.
struct HttpAnswer {
    bool reached = false;  // false: no answer at all (no connection, a timeout, aborted)
    int status = 0;        // the HTTP status when reached
    std::string body;
    std::string networkError;  // why there was no answer, for the log
    // The refused request's error status and message ({"error": {"status", "message"}}), empty otherwise.
    std::string errorStatus;
    std::string errorMessage;

    bool ok() const { return reached && status >= 200 && status < 300; }
    // A failed request's message for its error: the server's, or why the server was not reached.
    std::string failureMessage() const;
};

struct HttpRequest {
    bool get = false;         // GET, else POST
    std::string path;         // below the server's address, e.g. "/v1/health"
    std::string body;         // the JSON body of a POST
    std::string bearerToken;  // sent as "Authorization: Bearer ..." when not empty
};

class ServerConnection {
public:
    // serverUrl "" : no server, nothing runs in the background.
    ServerConnection(std::string serverUrl, const OnlineSettings& settings);
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    bool configured() const { return configured_; }

    // Sends the request on the worker; done runs on the main thread, in Pump.
    void Send(HttpRequest request, std::function<void(const HttpAnswer&)> done);
    // Runs work on the worker after delay (work may call SendNow). Background work (the analytics
    // sender's) waits while a request of the game is due, so a sign-in never queues behind a batch.
    void RunOnWorker(std::function<void()> work, std::chrono::milliseconds delay = {}, bool background = false);
    // Makes the request at once and waits for the answer: only from work run on the worker.
    HttpAnswer SendNow(const HttpRequest& request);
    // Queues action for the next Pump; from any thread.
    void ToMainThread(std::function<void()> action);

    // Main thread, once per frame: runs the answers that came back. Returns how many ran.
    std::size_t Pump();
    // Something is being sent, is due to be sent now, or waits for Pump.
    bool Busy() const;
    // Aborts what is in flight, stops the worker and drops what waits; later calls are ignored.
    void Shutdown();

private:
    struct Job {
        std::chrono::steady_clock::time_point due;
        std::uint64_t order = 0;
        bool background = false;
        std::function<void()> work;
    };
    struct Client;

    void workerLoop();

    bool configured_ = false;
    std::string basePath_;
    std::unique_ptr<Client> client_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Job> jobs_;
    std::uint64_t nextOrder_ = 0;
    bool running_ = false;
    bool stopping_ = false;
    bool workerDone_ = false;
    std::vector<std::function<void()>> mainQueue_;
    // How long a server that could not be reached is left alone before the next request tries it.
    std::chrono::steady_clock::duration unreachablePause_{};
    std::chrono::steady_clock::time_point unreachableUntil_{};
    std::thread worker_;
};

}  // namespace territory::online
