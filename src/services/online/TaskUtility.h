// Waiting for an online service's answer: each wrapper logs the call, waits for its task and hands
// the caller a plain result instead of an error (true/false, the value or nothing, the function's
// answer or nothing), logging what went wrong. The result arrives on the main thread, at once when
// the task is already complete.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "services/online/OnlinePlatform.h"

namespace territory::TaskUtility {

// Logs a failed call's error as precisely as it was reported (an authentication error's name, a
// function error's name, or the message and its detail).
void LogError(const std::string& methodName, const online::ServiceError& taskException);

// Waits for a call without a value; done(true) on success, done(false) after logging the error.
void TaskProcessing(const std::string& methodName, const online::Task<online::Done>& task, std::function<void(bool)> done);

namespace detail {
void logStart(const char* wrapper, const std::string& methodName);
}

// Waits for a call with a value; done(the value) on success, done(nothing) after logging the error.
template <class TResult>
    requires(!std::is_same_v<TResult, online::Done>)
void TaskProcessing(const std::string& methodName, const online::Task<TResult>& task,
                    std::type_identity_t<std::function<void(std::optional<TResult>)>> done) {
    detail::logStart("TaskProcessing_TResult ", methodName);
    task.ContinueWith([methodName, done = std::move(done)](const online::Task<TResult>& t) {
        std::optional<TResult> result;
        if (t.IsFaulted()) {
            LogError(methodName, t.Error());
        } else {
            result = t.Result();
        }
        if (done) done(std::move(result));
    });
}

// Waits for a callable function; done(the answer's dictionary) when the call succeeded with a
// non-empty dictionary that carries no "error", done(nothing) otherwise (logged).
void TaskProcessing_Function(const std::string& methodName, const online::Task<online::FunctionResult>& task,
                             std::function<void(std::optional<nlohmann::json>)> done);

}  // namespace territory::TaskUtility
