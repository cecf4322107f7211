// Scripted doubles of every online service: each call is written to one shared list, and answered
// from the answers the test scripted for it, either at once or (deferred) later, when the test runs
// the main thread's queue. A call with nothing scripted stays unanswered until the test completes
// its task by hand. Installing a FakeOnlinePlatform makes it the run's platform.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "services/online/OnlinePlatform.h"

namespace territory::test {

// The captured messages without their level ("[info] GetUser" gives "GetUser").
inline std::vector<std::string> messages(const Log::Capture& capture) {
    std::vector<std::string> out;
    for (const std::string& line : capture.lines()) {
        const auto end = line.find("] ");
        out.push_back(line.rfind('[', 0) == 0 && end != std::string::npos ? line.substr(end + 2) : line);
    }
    return out;
}

// Whether every expected message was logged, in this order (others may come between).
inline testing::AssertionResult loggedInOrder(const std::vector<std::string>& logged,
                                              const std::vector<std::string>& expected) {
    std::size_t next = 0;
    for (const std::string& line : logged)
        if (next < expected.size() && line == expected[next]) ++next;
    if (next == expected.size()) return testing::AssertionSuccess();
    auto failure = testing::AssertionFailure() << "missing \"" << expected[next] << "\" (in order) in:";
    for (const std::string& line : logged) failure << "\n  " << line;
    return failure;
}

// The answers on their way to the main thread.
class AnswerQueue {
public:
    // false: answers arrive at once, inside the call; true: when the test runs the queue.
    bool deferred = false;

    void post(std::function<void()> answer) {
        if (deferred) {
            pending_.push_back(std::move(answer));
        } else {
            answer();
        }
    }
    // Delivers the oldest answer; false when none is waiting.
    bool runOne() {
        if (pending_.empty()) return false;
        auto answer = std::move(pending_.front());
        pending_.pop_front();
        answer();
        return true;
    }
    void runAll() {
        while (runOne()) {
        }
    }
    std::size_t size() const { return pending_.size(); }

private:
    std::deque<std::function<void()>> pending_;
};

inline online::ServiceError authFailure(const char* name) {
    return {name, std::nullopt, std::string("auth failed: ") + name, ""};
}
inline online::ServiceError functionFailure(const char* name) {
    return {std::nullopt, name, std::string("call failed: ") + name, "status"};
}
inline online::ServiceError plainFailure(std::string message, std::string data = "") {
    return {std::nullopt, std::nullopt, std::move(message), std::move(data)};
}

// The scripted answers of one kind of call, used in order.
template <class T>
class Script {
public:
    void answer(T value) { outcomes_.emplace_back(std::move(value)); }
    void fail(online::ServiceError error) { outcomes_.emplace_back(std::move(error)); }

    // The tasks of calls that found nothing scripted.
    std::vector<online::Task<T>> unanswered;

    online::Task<T> next(AnswerQueue& queue) {
        online::Task<T> task;
        if (outcomes_.empty()) {
            unanswered.push_back(task);
            return task;
        }
        auto outcome = std::move(outcomes_.front());
        outcomes_.pop_front();
        queue.post([task, outcome] {
            if (const T* value = std::get_if<T>(&outcome)) {
                task.SetResult(*value);
            } else {
                task.SetError(std::get<online::ServiceError>(outcome));
            }
        });
        return task;
    }

private:
    std::deque<std::variant<T, online::ServiceError>> outcomes_;
};

class FakeServicesCheck final : public online::IServicesCheck {
public:
    FakeServicesCheck(AnswerQueue& q, std::vector<std::string>& c) : queue(q), calls(c) {}
    Script<online::DependencyStatus> check;
    online::Task<online::DependencyStatus> CheckAndFixDependenciesAsync() override {
        calls.push_back("CheckDependencies");
        return check.next(queue);
    }
    AnswerQueue& queue;
    std::vector<std::string>& calls;
};

// An authentication service whose current user follows the scripted answers: a successful sign-in
// or account creation signs that user in, a sign-out signs out, each raising StateChanged.
class FakeAuth final : public online::IAuthService {
public:
    FakeAuth(AnswerQueue& q, std::vector<std::string>& c) : queue(q), calls(c) {}
    std::string name = "[DEFAULT]";
    std::optional<online::AuthUser> current;
    Script<online::Done> reload;
    Script<online::AuthUser> signIn;
    Script<online::AuthUser> create;

    std::string Name() const override { return name; }
    std::optional<online::AuthUser> CurrentUser() const override { return current; }
    online::Task<online::Done> ReloadAsync() override {
        calls.push_back("Reload");
        return reload.next(queue);
    }
    online::Task<online::AuthUser> SignInWithCredentialAsync(const online::Credential& c) override {
        calls.push_back(c.kind == online::Credential::Kind::GameServices ? "SignIn code " + c.serverCode
                                                                          : "SignIn email " + c.email + " " + c.password);
        return signedInOnSuccess(signIn.next(queue));
    }
    online::Task<online::AuthUser> CreateUserWithEmailAndPasswordAsync(const std::string& email,
                                                                       const std::string& password) override {
        calls.push_back("CreateAccount " + email + " " + password);
        return signedInOnSuccess(create.next(queue));
    }
    void SignOut() override {
        calls.push_back("SignOut");
        current.reset();
        StateChanged();
    }
    // Signs a user in as the service would on its own (a session restored at start).
    void setUser(std::optional<online::AuthUser> user) {
        current = std::move(user);
        StateChanged();
    }

    AnswerQueue& queue;
    std::vector<std::string>& calls;

private:
    online::Task<online::AuthUser> signedInOnSuccess(online::Task<online::AuthUser> task) {
        // Registered before the caller's continuation, so the caller already sees the new user.
        task.ContinueWith([this](const online::Task<online::AuthUser>& t) {
            if (!t.IsFaulted()) setUser(t.Result());
        });
        return task;
    }
};

class FakeFunctions final : public online::IFunctionsService {
public:
    FakeFunctions(AnswerQueue& q, std::vector<std::string>& c) : queue(q), calls(c) {}
    std::map<std::string, Script<online::FunctionResult>> scripts;
    // Every call's function name and argument.
    std::vector<std::pair<std::string, nlohmann::json>> received;

    void answer(const std::string& function, nlohmann::json data) { scripts[function].answer({std::move(data)}); }
    void fail(const std::string& function, online::ServiceError error) { scripts[function].fail(std::move(error)); }

    online::Task<online::FunctionResult> CallAsync(const std::string& function, const nlohmann::json& argument) override {
        calls.push_back("Call " + function);
        received.emplace_back(function, argument);
        return scripts[function].next(queue);
    }
    AnswerQueue& queue;
    std::vector<std::string>& calls;
};

class FakeGameServices final : public online::IGameServices {
public:
    FakeGameServices(AnswerQueue& q, std::vector<std::string>& c) : queue(q), calls(c) {}
    std::deque<online::SignInStatus> statuses;
    std::deque<std::string> codes;
    // The completions of calls that found nothing scripted.
    std::vector<std::function<void(online::SignInStatus)>> unansweredAuthentications;
    std::vector<std::function<void(std::string)>> unansweredCodes;

    void Authenticate(std::function<void(online::SignInStatus)> complete) override {
        calls.push_back("Authenticate");
        if (statuses.empty()) {
            unansweredAuthentications.push_back(std::move(complete));
            return;
        }
        const online::SignInStatus status = statuses.front();
        statuses.pop_front();
        queue.post([complete, status] { complete(status); });
    }
    void RequestServerSideAccess(bool forceRefreshToken, std::function<void(std::string)> complete) override {
        calls.push_back(forceRefreshToken ? "ServerCode refreshed" : "ServerCode");
        if (codes.empty()) {
            unansweredCodes.push_back(std::move(complete));
            return;
        }
        std::string code = codes.front();
        codes.pop_front();
        queue.post([complete, code] { complete(code); });
    }
    AnswerQueue& queue;
    std::vector<std::string>& calls;
};

// A remote-configuration service: registered defaults are in force once their task succeeded; a
// fetch answered true activates serverValues over them.
class FakeRemoteConfig final : public online::IRemoteConfigService {
public:
    FakeRemoteConfig(AnswerQueue& q, std::vector<std::string>& c) : queue(q), calls(c) {}
    Script<online::Done> defaults;
    Script<bool> fetch;
    std::map<std::string, online::ConfigValue> serverValues;
    std::optional<std::map<std::string, online::ConfigValue>> inForce;  // null: the service has nothing

    online::Task<online::Done> SetDefaultsAsync(const std::map<std::string, online::ConfigValue>& d) override {
        calls.push_back("SetDefaults");
        auto task = defaults.next(queue);
        task.ContinueWith([this, d](const online::Task<online::Done>& t) {
            if (t.IsFaulted()) return;
            if (!inForce) inForce.emplace();
            for (const auto& [key, value] : d) inForce->emplace(key, value);
        });
        return task;
    }
    online::Task<bool> FetchAndActivateAsync() override {
        calls.push_back("FetchAndActivate");
        auto task = fetch.next(queue);
        task.ContinueWith([this](const online::Task<bool>& t) {
            if (t.IsFaulted() || !t.Result()) return;
            if (!inForce) inForce.emplace();
            for (const auto& [key, value] : serverValues) (*inForce)[key] = value;
        });
        return task;
    }
    const std::map<std::string, online::ConfigValue>* AllValues() const override { return inForce ? &*inForce : nullptr; }

    AnswerQueue& queue;
    std::vector<std::string>& calls;
};

// Every double, installed as online::OnlinePlatform::Default for the object's lifetime.
class FakeOnlinePlatform {
public:
    static constexpr const char* deviceId = "device-7f3a";

    FakeOnlinePlatform() {
        platform.servicesCheck = &servicesCheck;
        platform.auth = &auth;
        platform.functions = &functions;
        platform.gameServices = &gameServices;
        platform.remoteConfig = &remoteConfig;
        platform.deviceUniqueIdentifier = deviceId;
        previous_ = online::OnlinePlatform::Default;
        online::OnlinePlatform::Default = &platform;
    }
    ~FakeOnlinePlatform() { online::OnlinePlatform::Default = previous_; }
    FakeOnlinePlatform(const FakeOnlinePlatform&) = delete;
    FakeOnlinePlatform& operator=(const FakeOnlinePlatform&) = delete;

    AnswerQueue queue;
    std::vector<std::string> calls;
    FakeServicesCheck servicesCheck{queue, calls};
    FakeAuth auth{queue, calls};
    FakeFunctions functions{queue, calls};
    FakeGameServices gameServices{queue, calls};
    FakeRemoteConfig remoteConfig{queue, calls};
    // The handles the code under test finds; a test may null one to take that service away.
    online::OnlinePlatform platform;

private:
    online::OnlinePlatform* previous_ = nullptr;
};

}  // namespace territory::test
