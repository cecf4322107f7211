/*
 * Turns HTTP requests into Service calls, and their results or exceptions into JSON. For each
 * request preRoute runs first and may refuse it; then a route registered by addRoutes parses the
 * body, calls the Service inside handle and sends the answer. errorPage words the refusals that
 * the library made without a body, and logRequest writes the log line at the end. These steps
 * share a per-thread RequestContext, which preRoute resets and logRequest clears. The caller must
 * bind() before serve(), while stop() may come from another thread and is coordinated through the
 * atomic flags stopping, serving and served.
 */
#include "core/HttpServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <thread>

#include "core/ApiError.h"
#include "core/Log.h"
#include "core/Service.h"
#include "core/Validation.h"

namespace territory::server {
namespace {

using nlohmann::json;

constexpr std::size_t kBodyLimit = 64 * 1024;
// The largest limit of a route, so configure() also gives it to the library as the server-wide
// cap; a route with a higher limit needs that cap raised too.
constexpr std::size_t kAnalyticsBodyLimit = 1024 * 1024;
constexpr std::size_t kHeaderLimit = 8 * 1024;

// What the request log line of the current worker thread needs besides the request and response.
struct RequestContext {
    std::chrono::steady_clock::time_point start{};
    std::string accountId;
};
// Works without a lock because a request stays on one worker thread from preRoute to logRequest;
// the next request on that thread reuses the same object.
thread_local RequestContext requestContext;

json errorBody(const std::string& status, const std::string& message) {
    return json{{"error", {{"status", status}, {"message", message}}}};
}

void sendJson(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

// Retry-After goes out only for a positive wait, such as the window of the sign-in limit.
void sendError(httplib::Response& res, const ApiError& error) {
    sendJson(res, error.httpStatus(), errorBody(error.status(), error.what()));
    if (error.retryAfterSeconds() > 0) res.set_header("Retry-After", std::to_string(error.retryAfterSeconds()));
}

json sessionBody(const SignedInSession& session) {
    return json{{"userId", session.userId},
                {"email", session.email ? json(*session.email) : json()},
                {"idToken", session.idToken},
                {"refreshToken", session.refreshToken},
                {"expiresIn", session.expiresIn}};
}

// The size test comes first, since this form of std::equal would read past the end of a shorter
// text. The casts matter because tolower is undefined for a negative char.
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                  std::tolower(static_cast<unsigned char>(b)); });
}

// The body as a JSON object; an empty body counts as {}.
json parseBody(const httplib::Request& req, std::size_t limit) {
    if (req.body.size() > limit)
        throw ApiError(413, "PAYLOAD_TOO_LARGE", "the body is over " + std::to_string(limit / 1024) + " KiB");
    // Returns before the Content-Type check, so a POST with an empty body needs no such header.
    if (req.body.empty()) return json::object();
    if (!startsWithNoCase(req.get_header_value("Content-Type"), "application/json"))
        throw invalidArgument("the body must be JSON, sent as Content-Type: application/json");
    json body;
    try {
        body = json::parse(req.body);
    } catch (const json::exception&) {
        throw invalidArgument("the body is not valid JSON");
    }
    // Routes look keys up by name, so an array, a number or a bare null is refused here as the
    // client's error instead of surfacing later as a server failure.
    if (!body.is_object()) throw invalidArgument("the body must be a JSON object");
    return body;
}

std::string bearerToken(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    // "Bearer " is 7 characters: a header of just that length holds no token, while "bearer abc"
    // passes and yields "abc" from substr(7).
    if (!startsWithNoCase(header, "Bearer ") || header.size() == 7)
        throw ApiError(401, "UNAUTHENTICATED", "sign in first: no Authorization: Bearer token");
    return header.substr(7);
}

// A path or method as it may appear in the log: printable, short.
std::string printable(const std::string& text) {
    std::string out = text.substr(0, 200);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    }
    return out;
}

// Accepts exactly one non-empty segment after the prefix: "/v1/functions/GetUser" passes,
// "/v1/functions/" and "/v1/functions/a/b" do not. Whether the function exists is left to the
// route.
bool isFunctionPath(const std::string& path) {
    static const std::string prefix = "/v1/functions/";
    return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
           path.find('/', prefix.size()) == std::string::npos;
}

// The method a known path takes, or nothing for a path the server does not know.
const char* methodOfPath(const std::string& path) {
    // Must match the routes registered in addRoutes: a path absent here skips the 405 check, and a
    // wrong method on it ends as the library's 404.
    static const std::pair<const char*, const char*> kRoutes[] = {
        {"/v1/accounts/signUp", "POST"},  {"/v1/accounts/signInWithPassword", "POST"},
        {"/v1/accounts/signInWithGameServices", "POST"}, {"/v1/accounts/refresh", "POST"},
        {"/v1/accounts/lookup", "POST"},  {"/v1/accounts/signOut", "POST"},
        {"/v1/gameServices/serverCode", "POST"}, {"/v1/config", "GET"},
        {"/v1/analytics/batch", "POST"},  {"/v1/health", "GET"},
    };
    for (const auto& [route, method] : kRoutes) {
        if (path == route) return method;
    }
    return isFunctionPath(path) ? "POST" : nullptr;
}

}  // namespace

struct HttpServer::Impl {
    // Held by reference, so the Service must outlive the server.
    Service& service;
    HttpOptions options;
    httplib::Server server;
    int port = -1;
    // Set by stop() and never cleared, so a stopped server cannot serve again; preRoute reads it
    // on the worker threads.
    std::atomic<bool> stopping{false};
    std::atomic<bool> serving{false};
    std::atomic<bool> served{false};

    Impl(Service& s, HttpOptions o) : service(s), options(std::move(o)) {}

    std::string clientAddress(const httplib::Request& req) const {
        if (options.trustForwardedFor && req.has_header("X-Forwarded-For")) {
            // Our load balancer appends the address it saw; anything before it came from the client.
            std::string forwarded = req.get_header_value("X-Forwarded-For");
            // From "x, y" this keeps " y", and the trimming below leaves "y"; without a comma the
            // whole value is the one entry.
            const auto comma = forwarded.rfind(',');
            if (comma != std::string::npos) forwarded = forwarded.substr(comma + 1);
            // An entry of blanks only is emptied here by erase(0, npos); on the next line npos + 1
            // wraps to 0, which is a valid position in an empty string.
            forwarded.erase(0, forwarded.find_first_not_of(" \t"));
            forwarded.erase(forwarded.find_last_not_of(" \t") + 1);
            if (!forwarded.empty() && forwarded.size() <= 64) return forwarded;
        }
        return req.remote_addr;
    }

    // Runs one route: ApiError becomes its JSON error, a database failure 503, anything else 500,
    // with the details only in the log.
    template <typename Route>
    void handle(const httplib::Request& req, httplib::Response& res, Route route) {
        // std::exception stands last because the first matching clause wins: ahead of the others
        // it would take any type derived from it and answer 500.
        try {
            route();
        } catch (const ApiError& error) {
            sendError(res, error);
        } catch (const StoreError& error) {
            logLine("database failure on " + printable(req.path) + ": " + error.what());
            sendError(res, ApiError(503, "UNAVAILABLE", "the database is unavailable; try again later"));
        } catch (const std::exception& error) {
            logLine("failure on " + printable(req.path) + ": " + error.what());
            sendError(res, ApiError(500, "INTERNAL", "the server failed; try again later"));
        }
    }

    // The account of the request's bearer token, noted for the log line.
    std::string signedInAccount(const httplib::Request& req) {
        // Throws on a missing, unknown or expired token before the account is noted, so a refused
        // request logs no account.
        std::string accountId = service.authenticate(bearerToken(req));
        requestContext.accountId = accountId;
        return accountId;
    }

    void post(const char* path, std::size_t limit, std::function<json(const httplib::Request&, const json&)> route) {
        // The handler outlives this call, so it holds limit and route by value. Parsing happens
        // inside handle, which turns a bad body into its JSON error, and before the route runs, so
        // a malformed body is refused ahead of a missing token.
        server.Post(path, [this, limit, route](const httplib::Request& req, httplib::Response& res) {
            handle(req, res, [&] { sendJson(res, 200, route(req, parseBody(req, limit))); });
        });
    }

    void addRoutes() {
        post("/v1/accounts/signUp", kBodyLimit, [this](const httplib::Request&, const json& body) {
            checkOnlyKeys(body, {"email", "password"});
            const auto session = service.signUp(requireString(body, "email"), requireString(body, "password"));
            requestContext.accountId = session.userId;
            return sessionBody(session);
        });
        post("/v1/accounts/signInWithPassword", kBodyLimit, [this](const httplib::Request& req, const json& body) {
            checkOnlyKeys(body, {"email", "password"});
            const auto session = service.signInWithPassword(requireString(body, "email"),
                                                            requireString(body, "password"), clientAddress(req));
            requestContext.accountId = session.userId;
            return sessionBody(session);
        });
        post("/v1/accounts/signInWithGameServices", kBodyLimit, [this](const httplib::Request& req, const json& body) {
            checkOnlyKeys(body, {"serverCode"});
            const auto session = service.signInWithGameServices(requireString(body, "serverCode"), clientAddress(req));
            requestContext.accountId = session.userId;
            return sessionBody(session);
        });
        post("/v1/accounts/refresh", kBodyLimit, [this](const httplib::Request&, const json& body) {
            checkOnlyKeys(body, {"refreshToken"});
            const auto session = service.refresh(requireString(body, "refreshToken"));
            requestContext.accountId = session.userId;
            return sessionBody(session);
        });
        post("/v1/accounts/lookup", kBodyLimit, [this](const httplib::Request& req, const json& body) {
            const std::string accountId = signedInAccount(req);
            checkOnlyKeys(body, {});
            const Profile profile = service.lookup(accountId);
            return json{{"userId", profile.userId}, {"email", profile.email ? json(*profile.email) : json()}};
        });
        post("/v1/accounts/signOut", kBodyLimit, [this](const httplib::Request& req, const json& body) {
            // Notes the account for the log while the session still exists; signOut then deletes
            // that session, and the token stops working.
            signedInAccount(req);
            checkOnlyKeys(body, {});
            service.signOut(bearerToken(req));
            return json::object();
        });
        post("/v1/gameServices/serverCode", kBodyLimit, [this](const httplib::Request&, const json& body) {
            checkOnlyKeys(body, {"playerKey"});
            const ServerCode code = service.issueServerCode(requireString(body, "playerKey"));
            return json{{"serverCode", code.code}, {"expiresIn", code.expiresIn}};
        });
        post(R"(/v1/functions/([^/]+))", kBodyLimit, [this](const httplib::Request& req, const json& body) {
            const std::string name = req.matches[1];
            // Asked before the token, so an unknown name gets 404 even from a caller who is not
            // signed in.
            if (!Service::isFunction(name)) throw ApiError(404, "NOT_FOUND", "there is no function named " + name);
            const std::string accountId = signedInAccount(req);
            checkOnlyKeys(body, {"data"});
            const auto data = body.find("data");
            return json{{"result", service.callFunction(name, accountId, data == body.end() ? json() : *data)}};
        });
        post("/v1/analytics/batch", kAnalyticsBodyLimit, [this](const httplib::Request&, const json& body) {
            const InsertResult result = service.ingestAnalytics(body);
            return json{{"accepted", result.accepted}, {"duplicates", result.duplicates}};
        });
        server.Get("/v1/config", [this](const httplib::Request& req, httplib::Response& res) {
            handle(req, res, [&] {
                // Starts as an object because a default json is null: with no settings stored the
                // answer is {"values":{}}.
                json values = json::object();
                for (const auto& [key, value] : service.configValues()) values[key] = value;
                sendJson(res, 200, json{{"values", values}});
            });
        });
        server.Get("/v1/health", [this](const httplib::Request& req, httplib::Response& res) {
            handle(req, res, [&] {
                if (!service.healthy()) throw ApiError(503, "UNAVAILABLE", "the database does not answer");
                sendJson(res, 200, json{{"ok", true}});
            });
        });
    }

    // Before the body is read: the time, the shutdown, the header limit, 405 for a known path asked
    // with another method, and 411 for a POST that does not say how long its body is.
    httplib::Server::HandlerResponse preRoute(const httplib::Request& req, httplib::Response& res) {
        requestContext = RequestContext{std::chrono::steady_clock::now(), {}};
        if (stopping) {
            sendError(res, ApiError(503, "UNAVAILABLE", "the server is shutting down"));
            res.set_header("Connection", "close");
            return httplib::Server::HandlerResponse::Handled;
        }
        std::size_t headerBytes = 0;
        // The 4 covers the ": " and the line end of each header: "Host: a" counts 4 + 1 + 4 = 9
        // bytes.
        for (const auto& [name, value] : req.headers) headerBytes += name.size() + value.size() + 4;
        if (headerBytes > kHeaderLimit) {
            sendError(res, ApiError(413, "PAYLOAD_TOO_LARGE", "the headers are over 8 KiB"));
            return httplib::Server::HandlerResponse::Handled;
        }
        // Null for an unknown path, which is let through so that the library's 404 reaches
        // errorPage.
        const char* method = methodOfPath(req.path);
        // The library answers HEAD through the GET routes, so HEAD is let through wherever GET is
        // the method.
        const bool head = req.method == "HEAD" && method && std::string(method) == "GET";
        if (method && req.method != method && !head) {
            sendError(res, ApiError(405, "METHOD_NOT_ALLOWED", printable(req.path) + " takes " + method));
            res.set_header("Allow", method);
            return httplib::Server::HandlerResponse::Handled;
        }
        // httplib reads the body of a POST that gives neither its length nor chunks until the connection
        // closes, holding a worker until the read timeout, and then answers 400.
        if (req.method == "POST" && !req.has_header("Content-Length") &&
            !startsWithNoCase(req.get_header_value("Transfer-Encoding"), "chunked")) {
            sendError(res, ApiError(411, "PAYLOAD_TOO_LARGE", "a body must be sent with its Content-Length"));
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    }

    // The library's own refusals (unknown path, body over the limit, a malformed request) get the
    // protocol's JSON error too.
    httplib::Server::HandlerResponse errorPage(const httplib::Request& req, httplib::Response& res) {
        // A body here means that sendError has already written the answer; replacing it would
        // lose, for example, the reason in a route's own 404.
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        const int status = res.status;
        if (status == 404) {
            sendError(res, ApiError(404, "NOT_FOUND", "there is nothing at " + printable(req.path)));
        } else if (status == 411 || status == 413 || status == 414 || status == 431) {
            sendError(res, ApiError(status, "PAYLOAD_TOO_LARGE", "the request is over the server's limits"));
        } else if (status == 400) {
            sendError(res, invalidArgument("the request is malformed"));
        } else if (status == 503) {
            sendError(res, ApiError(503, "UNAVAILABLE", "the server is unavailable"));
        } else {
            sendError(res, ApiError(status, status < 500 ? "INVALID_ARGUMENT" : "INTERNAL", "the request failed"));
        }
        return httplib::Server::HandlerResponse::Handled;
    }

    void logRequest(const httplib::Request& req, const httplib::Response& res) {
        std::string line = printable(req.method) + " " + printable(req.path) + " " + std::to_string(res.status);
        if (requestContext.start != std::chrono::steady_clock::time_point{}) {
            const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::steady_clock::now() - requestContext.start).count();
            char duration[32];
            std::snprintf(duration, sizeof duration, " %.1fms", static_cast<double>(micros) / 1000.0);
            line += duration;
        }
        if (!requestContext.accountId.empty()) line += " account " + requestContext.accountId;
        logLine(line);
        // A later request on this thread may be refused before preRoute runs; without the reset
        // its line would show this request's account and start time.
        requestContext = RequestContext{};
    }

    void configure() {
        int threads = options.threads;
        // hardware_concurrency may return 0, which gives 8 threads; 16 cores give 32.
        if (threads <= 0) threads = static_cast<int>(std::max(8u, std::thread::hardware_concurrency() * 2));
        server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
        server.set_payload_max_length(kAnalyticsBodyLimit);
        server.set_read_timeout(options.readTimeoutSeconds, 0);
        server.set_write_timeout(options.writeTimeoutSeconds, 0);
        // Headers and body go out in two writes: without this, Nagle's algorithm holds the body back for
        // the client's delayed acknowledgement, some 40 ms per request.
        server.set_tcp_nodelay(true);
        // An idle kept-alive connection occupies a worker, so the short wait limits how long a
        // silent client holds one.
        server.set_keep_alive_timeout(5);
        server.set_keep_alive_max_count(1000);
        server.set_pre_routing_handler(
            [this](const httplib::Request& req, httplib::Response& res) { return preRoute(req, res); });
        // The explicit type picks the overload whose return value the library heeds; the Unhandled
        // answer of errorPage depends on it.
        server.set_error_handler(httplib::Server::HandlerWithResponse(
            [this](const httplib::Request& req, httplib::Response& res) { return errorPage(req, res); }));
        server.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
            logLine("unexpected failure on " + printable(req.path));
            sendError(res, ApiError(500, "INTERNAL", "the server failed; try again later"));
        });
        server.set_logger([this](const httplib::Request& req, const httplib::Response& res) { logRequest(req, res); });
        addRoutes();
    }
};

HttpServer::HttpServer(Service& service, HttpOptions options)
    : impl_(std::make_unique<Impl>(service, std::move(options))) {
    impl_->configure();
}

// stop() does not wait for serve() to return, so a thread inside serve() must be joined before the
// object is destroyed.
HttpServer::~HttpServer() { stop(); }

int HttpServer::bind() {
    auto& impl = *impl_;
    if (impl.options.port == 0) {
        impl.port = impl.server.bind_to_any_port(impl.options.host);
    } else if (impl.server.bind_to_port(impl.options.host, impl.options.port)) {
        impl.port = impl.options.port;
    } else {
        impl.port = -1;
    }
    // Covers both branches: a failed bind_to_any_port returns -1 as well.
    if (impl.port <= 0)
        throw std::runtime_error("cannot listen on " + impl.options.host + ":" + std::to_string(impl.options.port));
    return impl.port;
}

void HttpServer::serve() {
    auto& impl = *impl_;
    // Set before stopping is read, while stop() writes stopping before it reads serving. Whichever
    // thread is first, either serve() skips listening or stop() sees serving and waits for the
    // server to run.
    impl.serving = true;
    if (!impl.stopping) impl.server.listen_after_bind();
    // Lets a stop() that comes after serve() has ended leave its wait loop, since serving stays
    // true.
    impl.served = true;
}

void HttpServer::stop() {
    auto& impl = *impl_;
    impl.stopping = true;
    // A stop that comes while serve() is starting waits until the server runs, or it would be lost.
    while (impl.serving && !impl.served && !impl.server.is_running()) std::this_thread::yield();
    impl.server.stop();
}

}  // namespace territory::server
