// The HTTP routes in-process: a server on a free loopback port on a thread of the test, spoken to
// with cpp-httplib's client. Every endpoint's main path, then hostile requests, each answered with a
// clear error that changes nothing.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <mutex>
#include <thread>

#include "CoreFixtures.h"
#include "core/HttpServer.h"
#include "core/Log.h"
#include "core/Service.h"
#include "support/TestStores.h"

namespace territory::server {
namespace {

using nlohmann::json;
using test::sampleRecord;

// Both constants are also searched for in the log, so they have to be texts that no log line would
// contain by chance.
const std::string kPassword = "hunter22-secret";
const std::string kPlayerKey = "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210";

// One answer, already parsed. A status of 0 means that no answer came, and retryAfter is empty
// when the header is missing.
struct Reply {
    int status = 0;
    json body;
    std::string retryAfter;

    // Gives an empty text when the body has no error, also for a null body, so a test can compare
    // it without first asking whether the request failed.
    std::string errorStatus() const { return body.contains("error") ? body["error"].value("status", "") : ""; }
};

// Each test gets a fresh store and a running server. A request goes from client_ over loopback to
// a worker of server_, from there to service_, through failing_ and into store_. The tests reach
// in at several of these points: they move the clock, make the store fail, or read store_ directly
// to see what was really written.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the server starts so that its first line is caught too. Lines come from the
        // worker threads while the test reads the log, hence the lock.
        setLogSink([this](const std::string& line) {
            std::lock_guard lock(logMutex_);
            log_.push_back(line);
        });
        store_ = test::makeFreshStore(test::StoreKind::Sqlite);
        failing_ = std::make_unique<test::FailingStore>(*store_);
        start({}, false);
    }

    void TearDown() override {
        // The server goes first: the sink holds `this`, and a worker still running could otherwise
        // write to a fixture that is being destroyed.
        stopServer();
        setLogSink({});
    }

    void start(ServiceOptions options, bool trustForwardedFor) {
        // The Service gets the wrapper and not the real store, so a test can fail or hold its
        // calls. Its clock is the test's, which means that sessions, codes and lock times expire
        // only when a test advances it.
        service_ = std::make_unique<Service>(*failing_, options, [this] { return clock_.now(); });
        HttpOptions http;
        http.threads = 4;
        http.trustForwardedFor = trustForwardedFor;
        server_ = std::make_unique<HttpServer>(*service_, http);
        // bind() comes before the thread starts, so the port is known when the client is made and
        // nothing has to wait or guess. serve() then blocks on its own thread until stop() is
        // called.
        port_ = server_->bind();
        thread_ = std::thread([this] { server_->serve(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    }

    void stopServer() {
        // Makes a second call harmless. A test that has shut the server down itself leaves server_
        // empty, and TearDown must not join the thread again.
        if (!server_) return;
        server_->stop();
        // serve() has to have returned before the HttpServer is destroyed, since it runs on that
        // object.
        thread_.join();
        server_.reset();
    }

    void restart(ServiceOptions options, bool trustForwardedFor) {
        // The server refers to the Service, so it has to be gone before start() replaces the
        // Service. store_ and clock_ stay as they are: accounts made before a restart are still
        // there after it.
        stopServer();
        start(options, trustForwardedFor);
    }

    static Reply reply(const httplib::Result& result) {
        if (!result) {
            // A non-fatal failure, because a function that returns a value cannot use the ASSERT
            // macros. The empty Reply lets the test go on, and its status of 0 matches no expected
            // code.
            ADD_FAILURE() << "no answer: " << httplib::to_string(result.error());
            return {};
        }
        // With exceptions switched off, parse() marks bad text as discarded. The check below then
        // reports the raw body instead of ending the test with a parse error.
        Reply r{result->status, json::parse(result->body, nullptr, false), result->get_header_value("Retry-After")};
        EXPECT_FALSE(r.body.is_discarded()) << "not JSON: " << result->body;
        // Checked here for every answer read through this helper, so errors are held to the same
        // content type as successes.
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
        return r;
    }

    Reply postRaw(const std::string& path, const std::string& body, const std::string& token = "",
                  const std::string& contentType = "application/json", httplib::Headers headers = {}) {
        // An empty token sends no Authorization header at all, which is how the tests make a
        // request without a sign-in.
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return reply(client_->Post(path.c_str(), headers, body, contentType.c_str()));
    }
    Reply post(const std::string& path, const json& body, const std::string& token = "") {
        return postRaw(path, body.dump(), token);
    }
    Reply get(const std::string& path) { return reply(client_->Get(path.c_str())); }

    Reply call(const std::string& function, const std::string& token, const json& data) {
        // The functions take their argument under "data". Passing nullptr sends {"data":null}, the
        // form used for functions without an argument.
        return post("/v1/functions/" + function, json{{"data", data}}, token);
    }
    // Gives the whole answer with its "result" around it: the record if there is one, or
    // {"code":-3} for an account without a record. Comparing two of these answers shows whether
    // anything in a record changed.
    json record(const std::string& token) { return call("GetUser", token, nullptr).body; }

    // A new account's session answer.
    json signUp(const std::string& email) {
        const Reply r = post("/v1/accounts/signUp", json{{"email", email}, {"password", kPassword}});
        EXPECT_EQ(r.status, 200) << r.body;
        return r.body;
    }

    std::vector<std::string> logLines() {
        // Returns a copy, so the caller can walk through the lines without the lock while workers
        // add more.
        std::lock_guard lock(logMutex_);
        return log_;
    }
    // The log once a line holding text has come: a request's line is written just after its answer
    // went out, so the client can be a moment ahead of it.
    std::vector<std::string> logLinesOnceThereIs(const std::string& text) {
        // At most 500 waits of 10 ms, about 5 seconds. After that it returns what there is, so a
        // line that never comes fails the caller's check and does not hang the run.
        for (int attempt = 0; attempt < 500; ++attempt) {
            auto lines = logLines();
            for (const std::string& line : lines)
                if (line.find(text) != std::string::npos) return lines;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return logLines();
    }

    test::TestClock clock_;
    // The order of these members matters. They are destroyed from the last to the first, so the
    // server goes before the Service it uses, the Service before the wrapper, and the wrapper
    // before the real store.
    std::unique_ptr<IStore> store_;
    std::unique_ptr<test::FailingStore> failing_;
    std::unique_ptr<Service> service_;
    std::unique_ptr<HttpServer> server_;
    int port_ = 0;
    std::thread thread_;
    std::unique_ptr<httplib::Client> client_;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

TEST_F(HttpTest, EveryEndpointAnswersItsMainPath) {
    EXPECT_EQ(get("/v1/health").body, json({{"ok", true}}));

    const json session = signUp("Ann@Example.com");
    // The address was sent with capitals and comes back in small letters. The sign-in below uses
    // the small form and has to reach the same account.
    EXPECT_EQ(session["email"], "ann@example.com");
    EXPECT_EQ(session["expiresIn"], 3600);
    const std::string token = session["idToken"];
    const Reply signIn = post("/v1/accounts/signInWithPassword", json{{"email", "ann@example.com"}, {"password", kPassword}});
    EXPECT_EQ(signIn.status, 200);
    EXPECT_EQ(signIn.body["userId"], session["userId"]);

    EXPECT_EQ(post("/v1/accounts/lookup", json::object(), token).body,
              json({{"userId", session["userId"]}, {"email", "ann@example.com"}}));

    // Code -3 is the answer while the account has no record, so this has to be asked before
    // CreateUser. Code 1 below reports a write that was done.
    EXPECT_EQ(record(token), json({{"result", {{"code", -3}}}}));
    EXPECT_EQ(call("CreateUser", token, sampleRecord()).body, json({{"result", {{"code", 1}}}}));
    EXPECT_EQ(call("UpdateUser", token, json{{"coins", 900}}).body, json({{"result", {{"code", 1}}}}));
    // An update changes one key and leaves the others: coins go from 250 to 900, everything else
    // stays as sampleRecord() made it.
    json expected = sampleRecord();
    expected["coins"] = 900;
    EXPECT_EQ(postRaw("/v1/functions/GetUser", "", token).body, json({{"result", expected}}));  // no body at all
    // GetUser has just returned a record for this account, yet GetUserTest finds none: the two
    // functions do not share their records.
    EXPECT_EQ(call("GetUserTest", token, nullptr).body, json({{"result", {{"code", -3}}}}));

    const Reply code = post("/v1/gameServices/serverCode", json{{"playerKey", kPlayerKey}});
    EXPECT_EQ(code.body["expiresIn"], 300);
    const Reply player = post("/v1/accounts/signInWithGameServices", json{{"serverCode", code.body["serverCode"]}});
    EXPECT_EQ(player.status, 200);
    // A player who comes in through game services has no email, and gets an account apart from
    // Ann's.
    EXPECT_TRUE(player.body["email"].is_null());
    EXPECT_NE(player.body["userId"], session["userId"]);

    const Reply refreshed = post("/v1/accounts/refresh", json{{"refreshToken", session["refreshToken"]}});
    EXPECT_EQ(refreshed.status, 200);
    EXPECT_EQ(refreshed.body["userId"], session["userId"]);
    // Refreshing ends the old id token at once, although the clock has not moved. The steps after
    // this one therefore need the new token.
    EXPECT_EQ(post("/v1/accounts/lookup", json::object(), token).errorStatus(), "UNAUTHENTICATED");
    const std::string newToken = refreshed.body["idToken"];

    // Set on the Service directly, not through a request; the server has to show the new value
    // without a restart.
    service_->setConfig("interstitial_spacing", "3");
    EXPECT_EQ(get("/v1/config").body, json({{"values", {{"interstitial_spacing", "3"}}}}));

    const json batch = {{"installation", "dev-1"},
                        {"events", json::array({json{{"id", "e-1"}, {"name", "level_started"}, {"time", 1000},
                                                     {"params", test::eventParams({{"level", "3"}})}}})}};
    EXPECT_EQ(post("/v1/analytics/batch", batch).body, json({{"accepted", 1}, {"duplicates", 0}}));
    // The same batch sent again is answered as a success but counted as a duplicate, so a client
    // that missed the first answer can repeat it without storing the event twice.
    EXPECT_EQ(post("/v1/analytics/batch", batch).body, json({{"accepted", 0}, {"duplicates", 1}}));

    EXPECT_EQ(post("/v1/accounts/signOut", json::object(), newToken).body, json::object());
    EXPECT_EQ(post("/v1/accounts/lookup", json::object(), newToken).errorStatus(), "UNAUTHENTICATED");
}

TEST_F(HttpTest, HostileRequestsGetAClearErrorAndChangeNothing) {
    const json ann = signUp("ann@example.com");
    const json bob = signUp("bob@example.com");
    const std::string annToken = ann["idToken"], bobToken = bob["idToken"];
    // Ann has a record, so an update that slipped through would alter it. Bob has none, so a
    // CreateUser that slipped through would make one appear. The checks at the end look for both.
    ASSERT_EQ(call("CreateUser", annToken, sampleRecord()).status, 200);
    const json annRecord = record(annToken);

    json extraKey = sampleRecord();
    extraKey["gems"] = 3;
    json missingKey = sampleRecord();
    missingKey.erase("tutorial");
    // The two oversized bodies are padded with 71,680 and 1,126,400 bytes. The padding sits in a
    // field the request does not have, so expecting 413 and not 400 also shows that size is judged
    // before the fields are.
    const std::string padding(70 * 1024, 'a');
    const std::string hugeBatch =
        json{{"installation", "dev-1"}, {"events", json::array()}, {"pad", std::string(1100 * 1024, 'a')}}.dump();

    // One bad request and the answer it has to get: `http` is the status code and `status` the
    // error name in the body. contentType stands last with a default so that only the case about
    // it has to name one.
    struct Case {
        const char* what;
        std::string path;
        std::string body;
        std::string token;
        int http;
        const char* status;
        std::string contentType = "application/json";
    };
    const std::vector<Case> cases = {
        {"broken JSON", "/v1/functions/UpdateUser", R"({"data": {"coins": 5})", annToken, 400, "INVALID_ARGUMENT"},
        {"a body that is a list", "/v1/functions/UpdateUser", "[1, 2]", annToken, 400, "INVALID_ARGUMENT"},
        {"a body that is not JSON", "/v1/functions/UpdateUser", R"({"data": {"coins": 5}})", annToken, 400,
         "INVALID_ARGUMENT", "text/plain"},
        {"a huge body", "/v1/functions/UpdateUser", json{{"data", {{"coins", 5}}}, {"pad", padding}}.dump(), annToken,
         413, "PAYLOAD_TOO_LARGE"},
        {"a huge analytics batch", "/v1/analytics/batch", hugeBatch, "", 413, "PAYLOAD_TOO_LARGE"},
        {"coins as text", "/v1/functions/UpdateUser", R"({"data": {"coins": "5"}})", annToken, 400, "INVALID_ARGUMENT"},
        {"coins as a float", "/v1/functions/UpdateUser", R"({"data": {"coins": 5.5}})", annToken, 400,
         "INVALID_ARGUMENT"},
        {"an extra field beside data", "/v1/functions/UpdateUser", R"({"data": {"coins": 5}, "uid": "x"})", annToken,
         400, "INVALID_ARGUMENT"},
        {"two keys in UpdateUser", "/v1/functions/UpdateUser", R"({"data": {"coins": 5, "level": 9}})", annToken, 400,
         "INVALID_ARGUMENT"},
        {"an unknown record key", "/v1/functions/UpdateUser", R"({"data": {"boosts": []}})", annToken, 400,
         "INVALID_ARGUMENT"},
        {"a record with an extra key", "/v1/functions/CreateUser", json{{"data", extraKey}}.dump(), bobToken, 400,
         "INVALID_ARGUMENT"},
        {"a record with a key missing", "/v1/functions/CreateUser", json{{"data", missingKey}}.dump(), bobToken, 400,
         "INVALID_ARGUMENT"},
        {"sign-up with an extra field", "/v1/accounts/signUp",
         R"({"email": "eve@example.com", "password": "hunter22", "admin": true})", "", 400, "INVALID_ARGUMENT"},
        {"sign-up with a numeric password", "/v1/accounts/signUp", R"({"email": "eve@example.com", "password": 123456})",
         "", 400, "INVALID_ARGUMENT"},
        {"lookup with a field", "/v1/accounts/lookup", R"({"userId": "u_other"})", bobToken, 400, "INVALID_ARGUMENT"},
        {"no token", "/v1/functions/UpdateUser", R"({"data": {"coins": 5}})", "", 401, "UNAUTHENTICATED"},
        {"a made-up token", "/v1/functions/UpdateUser", R"({"data": {"coins": 5}})", "made-up", 401, "UNAUTHENTICATED"},
        {"a refresh token as bearer", "/v1/functions/UpdateUser", R"({"data": {"coins": 5}})",
         ann["refreshToken"].get<std::string>(), 401, "UNAUTHENTICATED"},
        {"an unknown function", "/v1/functions/DeleteUser", "{}", annToken, 404, "NOT_FOUND"},
        {"an unknown path", "/v1/admin", "{}", annToken, 404, "NOT_FOUND"},
        {"a made-up code", "/v1/accounts/signInWithGameServices", R"({"serverCode": "abc"})", "", 401, "CODE_INVALID"},
        {"a short player key", "/v1/gameServices/serverCode", R"({"playerKey": "abc"})", "", 400, "INVALID_ARGUMENT"},
    };
    for (const Case& c : cases) {
        // The EXPECT checks let the loop go on, so one run shows every case that breaks, each
        // named by `what`.
        const Reply r = postRaw(c.path, c.body, c.token, c.contentType);
        EXPECT_EQ(r.status, c.http) << c.what << ": " << r.body;
        EXPECT_EQ(r.errorStatus(), c.status) << c.what;
        EXPECT_FALSE(r.body["error"].value("message", "").empty()) << c.what;
    }
    // The path exists but only for POST, so the answer is 405; the unknown paths in the table get
    // 404.
    const Reply wrongMethod = get("/v1/functions/UpdateUser");
    EXPECT_EQ(wrongMethod.status, 405);
    EXPECT_EQ(wrongMethod.errorStatus(), "METHOD_NOT_ALLOWED");
    // The body is only two bytes here. It is the 10,000 bytes of padding in the headers that have
    // to be refused.
    const Reply bigHeaders = postRaw("/v1/functions/GetUser", "{}", annToken, "application/json",
                                  {{"X-Pad-1", std::string(5000, 'p')}, {"X-Pad-2", std::string(5000, 'p')}});
    EXPECT_EQ(bigHeaders.status, 413);

    // The error answers alone do not prove that nothing was written. Ann's whole record is
    // compared with the one read before the cases ran, and Bob still has to have none.
    EXPECT_EQ(record(annToken), annRecord);
    EXPECT_EQ(record(bobToken), json({{"result", {{"code", -3}}}}));
    // Read from the store itself, because the refused sign-ups left no token to ask the server
    // with.
    EXPECT_FALSE(store_->findAccountByEmail("eve@example.com"));
    EXPECT_TRUE(store_->eventsNamed({"level_started"}).empty());
}

// What the server answers to bytes a client library would never send; the request asks for the
// connection to be closed after the answer, so the answer is everything read.
std::string rawExchange(int port, const std::string& request) {
    // A plain socket, because a client library would add the missing headers by itself. Port and
    // address are turned into network byte order, as the socket calls expect.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    // MSG_NOSIGNAL makes sending to a connection the server has already closed return an error;
    // without it the signal could end the whole test program. If connecting or sending fails, the
    // answer stays empty and the caller's check reports it.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        // recv() gives 0 once the server closes the connection, which ends the loop. Without
        // "Connection: close" in the request it could wait for the keep-alive time to run out.
        char buffer[4096];
        ssize_t n;
        while ((n = recv(fd, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return answer;
}

// A POST that says neither its length nor that it is chunked would have its body read until the
// connection closes, holding a worker until the read timeout: it is refused before any body is read.
TEST_F(HttpTest, APostWithoutContentLengthIsAnswered411) {
    const std::string token = signUp("ann@example.com")["idToken"];
    for (const std::string path : {"/v1/functions/GetUser", "/v1/analytics/batch"}) {
        // The token is valid and the content type is right, so the missing length is the only
        // reason left to refuse the request.
        const std::string answer = rawExchange(port_, "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                      "Authorization: Bearer " + token + "\r\n"
                                                      "Content-Type: application/json\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(answer.rfind("HTTP/1.1 411 ", 0), 0u) << path << ": " << answer;
        // find() gives npos when there is no blank line, and substr() would throw on that. Cut
        // down to the size of the answer it yields an empty text, which is reported as not JSON.
        // The blank line itself may stay in front, since the parser skips white space.
        const auto body = json::parse(answer.substr(std::min(answer.find("\r\n\r\n"), answer.size())), nullptr, false);
        EXPECT_FALSE(body.is_discarded()) << answer;
        if (!body.is_discarded()) {
            // The hostile requests get this same error name with 413; here the HTTP code is what
            // tells the two apart.
            EXPECT_EQ(body["error"]["status"], "PAYLOAD_TOO_LARGE") << answer;
        }
    }
    EXPECT_EQ(call("GetUser", token, nullptr).status, 200) << "a request that says its length still works";
}

TEST_F(HttpTest, ATokenActsOnItsOwnAccountOnly) {
    const std::string annToken = signUp("ann@example.com")["idToken"];
    const std::string bobToken = signUp("bob@example.com")["idToken"];
    call("CreateUser", annToken, sampleRecord());
    const json annRecord = record(annToken);

    // Bob has no record yet, so his update finds nothing to change and must not fall on Ann's
    // record. Once he has his own, the same update succeeds and lands there.
    EXPECT_EQ(call("UpdateUser", bobToken, json{{"coins", 99999}}).body, json({{"result", {{"code", -3}}}}));
    EXPECT_EQ(call("CreateUser", bobToken, sampleRecord()).body, json({{"result", {{"code", 1}}}}));
    EXPECT_EQ(call("UpdateUser", bobToken, json{{"coins", 99999}}).body, json({{"result", {{"code", 1}}}}));
    EXPECT_EQ(record(bobToken)["result"]["coins"], 99999);
    // Compares the whole record, so a change to any key would show, not only one to coins.
    EXPECT_EQ(record(annToken), annRecord);
}

TEST_F(HttpTest, AnExpiredTokenIsRefusedUntilRefreshed) {
    const json ann = signUp("ann@example.com");
    call("CreateUser", ann["idToken"], sampleRecord());
    // Exactly the 3600 seconds a session is given: the token is already expired at that second,
    // not one later.
    clock_.advance(3600);
    const Reply expired = call("UpdateUser", ann["idToken"], json{{"coins", 1}});
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(expired.errorStatus(), "TOKEN_EXPIRED");

    const Reply refreshed = post("/v1/accounts/refresh", json{{"refreshToken", ann["refreshToken"]}});
    ASSERT_EQ(refreshed.status, 200);
    // Still the untouched sample with 250 coins, so the refused update wrote nothing. The refresh
    // token has outlived the id token it came with.
    EXPECT_EQ(record(refreshed.body["idToken"]), json({{"result", sampleRecord()}}));
    // A refresh token works once. Using it put a new pair in its place, so the old one is now
    // simply unknown.
    const Reply replayed = post("/v1/accounts/refresh", json{{"refreshToken", ann["refreshToken"]}});
    EXPECT_EQ(replayed.errorStatus(), "UNAUTHENTICATED");
}

TEST_F(HttpTest, AReplayedServerCodeIsRefused) {
    const json code = post("/v1/gameServices/serverCode", json{{"playerKey", kPlayerKey}}).body;
    const json body = {{"serverCode", code["serverCode"]}};
    // The first sign-in uses up the code. The clock does not move between the two requests, so the
    // second refusal comes from that use and not from the 300-second limit.
    EXPECT_EQ(post("/v1/accounts/signInWithGameServices", body).status, 200);
    const Reply replayed = post("/v1/accounts/signInWithGameServices", body);
    EXPECT_EQ(replayed.status, 401);
    EXPECT_EQ(replayed.errorStatus(), "CODE_INVALID");
}

TEST_F(HttpTest, AFloodOfWrongPasswordsIsAnswered429UntilTheWindowPasses) {
    signUp("ann@example.com");
    const auto signIn = [&](const std::string& password) {
        return post("/v1/accounts/signInWithPassword", json{{"email", "ann@example.com"}, {"password", password}});
    };
    // Ten failures are still answered as wrong passwords; the lock shows on the eleventh try.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(signIn("wrong-password").errorStatus(), "INVALID_PASSWORD");
    // The right password is refused as well. Otherwise someone guessing could tell from the answer
    // that a guess was correct, even during the lock.
    const Reply locked = signIn(kPassword);
    EXPECT_EQ(locked.status, 429);
    EXPECT_EQ(locked.errorStatus(), "TOO_MANY_ATTEMPTS");
    // No time has passed since the failures, so the whole window of 900 seconds is left. Advancing
    // by 901 goes one second past it.
    EXPECT_EQ(locked.retryAfter, "900");
    clock_.advance(901);
    EXPECT_EQ(signIn(kPassword).status, 200);
}

TEST_F(HttpTest, TheClientAddressIsThePeerUnlessForwardingIsTrusted) {
    ServiceOptions options;
    // With a limit of 2 the third try from one address is refused, which keeps the test short.
    options.maxFailuresPerAddress = 2;
    // No account has this email, so a try that is let through gets 404 and a locked address gets
    // 429. The two answers show which address the server counted.
    const auto failFrom = [&](const std::string& forwardedFor) {
        return postRaw("/v1/accounts/signInWithPassword", R"({"email": "nobody@example.com", "password": "hunter22"})", "",
                    "application/json", {{"X-Forwarded-For", forwardedFor}});
    };
    restart(options, false);
    // Three different header values, but all three requests come from 127.0.0.1. The first two
    // fill its limit and the third is refused.
    failFrom("10.0.0.1");
    failFrom("10.0.0.2");
    EXPECT_EQ(failFrom("10.0.0.3").status, 429);  // one peer, whatever the header says

    restart(options, true);
    failFrom("203.0.113.9, 10.0.1.1");
    failFrom("203.0.113.9, 10.0.1.1");
    EXPECT_EQ(failFrom("203.0.113.9, 10.0.1.1").status, 429);
    EXPECT_EQ(failFrom("10.0.1.2").status, 404);  // the balancer's last entry is the address
}

TEST_F(HttpTest, ADatabaseFailureAnswers503WithTheDetailsOnlyInTheLog) {
    const std::string token = signUp("ann@example.com")["idToken"];
    // Set only after the sign-up, which needs a working store. The two requests cover a route
    // without a token and one with a token.
    failing_->failing = true;
    const std::vector<Reply> replies = {get("/v1/health"), call("GetUser", token, nullptr)};
    for (const Reply& r : replies) {
        EXPECT_EQ(r.status, 503);
        EXPECT_EQ(r.errorStatus(), "UNAVAILABLE");
        EXPECT_EQ(r.body.dump().find("secret-path"), std::string::npos);
    }
    const auto lines = logLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("secret-path") != std::string::npos; }));
    // The same server has to recover by itself as soon as the store works again.
    failing_->failing = false;
    EXPECT_EQ(get("/v1/health").status, 200);
}

TEST_F(HttpTest, StoppingLetsTheRequestInFlightFinishAndKeepsItsWrite) {
    const std::string token = signUp("ann@example.com")["idToken"];
    call("CreateUser", token, sampleRecord());

    // The update is held inside the store until the server has been told to stop.
    std::promise<void> entered, released;
    std::shared_future<void> release = released.get_future().share();
    std::atomic<bool> holding{true};
    failing_->beforeCall = [&] {
        // Only the first store call is held: exchange() gives true once and false from then on.
        // Later calls of the same request pass straight through, and a second set_value() on the
        // promise would throw.
        if (holding.exchange(false)) {
            entered.set_value();
            release.wait();
        }
    };
    // The update blocks until it is released, so it needs its own thread, and its own client so
    // that client_ is not shared between threads.
    std::future<Reply> update = std::async(std::launch::async, [&] {
        httplib::Client own("127.0.0.1", port_);
        return reply(own.Post("/v1/functions/UpdateUser", {{"Authorization", "Bearer " + token}},
                              json{{"data", {{"coins", 777}}}}.dump(), "application/json"));
    });
    // Without this wait the stop could come before the request and the test would show nothing
    // about requests in flight.
    entered.get_future().wait();
    // On its own thread so that the test can go on to release the update even while stop() waits
    // for it.
    std::thread stopping([this] { server_->stop(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // stop() is under way; the update still held
    released.set_value();
    stopping.join();
    // Joined here by hand, with server_ emptied after it, so that stopServer() in TearDown finds
    // nothing left to do.
    thread_.join();  // serve() has returned
    server_.reset();
    // The hook refers to local variables of this test, and authenticate() below goes through the
    // wrapper again. No worker is left by now, so changing it cannot meet a running call.
    failing_->beforeCall = nullptr;

    // The client gets its full answer although the server was told to stop while the request was
    // held.
    EXPECT_EQ(update.get().body, json({{"result", {{"code", 1}}}}));
    // Read from the real store, and the Service still works without its HTTP server. The record is
    // kept as JSON text; nlohmann::json writes keys in sorted order, so equal records give equal
    // text.
    EXPECT_EQ(store_->getRecord(RecordSet::Users, service_->authenticate(token)).value(),
              [] {
                  json expected = sampleRecord();
                  expected["coins"] = 777;
                  return expected.dump();
              }());
    // A Result without a response counts as false, so this expects the connection itself to fail,
    // not an error answer.
    EXPECT_FALSE(httplib::Client("127.0.0.1", port_).Get("/v1/health"));  // no longer accepting
}

TEST_F(HttpTest, TheLogNamesRequestsButNoSecret) {
    const json ann = signUp("ann@example.com");
    const json code = post("/v1/gameServices/serverCode", json{{"playerKey", kPlayerKey}}).body;
    const json player = post("/v1/accounts/signInWithGameServices", json{{"serverCode", code["serverCode"]}}).body;
    // The code was used up one line above, so this takes the path of a refusal, where a log line
    // might be tempted to quote the input.
    post("/v1/accounts/signInWithGameServices", json{{"serverCode", code["serverCode"]}});  // refused
    // The wrong password contains the real one, so the search for kPassword also finds a log line
    // that quotes a failed try.
    post("/v1/accounts/signInWithPassword", json{{"email", "ann@example.com"}, {"password", "wrong-" + kPassword}});
    const json refreshed = post("/v1/accounts/refresh", json{{"refreshToken", ann["refreshToken"]}}).body;
    call("UpdateUser", refreshed["idToken"], json{{"coins", "x"}});

    // Tokens from before and after the refresh are both listed, as is the used code: a secret must
    // stay out of the log even once it no longer works.
    const std::vector<std::string> secrets = {kPassword,           kPlayerKey,           code["serverCode"],
                                              ann["idToken"],      ann["refreshToken"],  player["idToken"],
                                              refreshed["idToken"], refreshed["refreshToken"]};
    // This is the last request made above, so waiting for its line gives the earlier ones time to
    // arrive. The search below would prove nothing on an empty log, hence the ASSERT.
    const auto lines = logLinesOnceThereIs("POST /v1/functions/UpdateUser 400");
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    // The account id is not treated as a secret. It has to stand on the same line as the request,
    // so that a maintainer can find what an account did.
    const std::string annId = ann["userId"];
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find("POST /v1/accounts/signUp 200") != std::string::npos && line.find(annId) != std::string::npos;
    }));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("POST /v1/functions/UpdateUser 400") != std::string::npos;
    }));
}

}  // namespace
}  // namespace territory::server
