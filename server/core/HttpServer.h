// territory-server's HTTP face: the routes of the protocol over a Service, with JSON errors, body and
// header limits, timeouts and a pool of worker threads (cpp-httplib).
#pragma once

#include <memory>
#include <string>

namespace territory::server {

class Service;

struct HttpOptions {
    std::string host = "127.0.0.1";
    int port = 0;     // 0: any free port (bind() tells which)
    int threads = 0;  // worker threads; 0: a default from the machine's cores
    // Take the client's address from the last X-Forwarded-For entry (behind our own load balancer);
    // otherwise the peer's address, which a client cannot choose.
    bool trustForwardedFor = false;
    int readTimeoutSeconds = 10;
    int writeTimeoutSeconds = 10;
};

class HttpServer {
public:
    HttpServer(Service& service, HttpOptions options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds the address and returns the port (the real one for port 0); throws std::runtime_error
    // when the address cannot be bound.
    int bind();
    // Serves on the bound address until stop(); requests in flight finish before it returns.
    void serve();
    // Stops accepting and makes serve() return; safe from any thread, before or during serve().
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace territory::server
