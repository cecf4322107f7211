/*
 * Hands task outcomes to plain callbacks and logs the failures on the way. TaskProcessing_Function
 * builds on the TaskProcessing template, which deals with a faulted task, and then judges the
 * content of an answer that did arrive. Callbacks may be empty and are otherwise called on success
 * and failure alike.
 */
#include "services/online/TaskUtility.h"

#include "engine/Log.h"
#include "meta/CloudConversions.h"
#include "services/online/FirestoreDBFields.h"

namespace territory::TaskUtility {

// The two texts are joined as they are, so the wrapper brings its own trailing space.
void detail::logStart(const char* wrapper, const std::string& methodName) { Log::info(wrapper + methodName); }

// The first kind of error found decides: an authentication error logs its name alone, while the
// other kinds log the message and data first.
void LogError(const std::string& methodName, const online::ServiceError& taskException) {
    if (taskException.authError) {
        Log::error("TaskProcessing: " + methodName + " has Auth exception: " + *taskException.authError);
        return;
    }
    Log::error("Log error: " + taskException.message + ", " + taskException.data);
    if (taskException.functionError) {
        Log::error("TaskProcessing: " + methodName + " has Function exception: " + *taskException.functionError);
        return;
    }
    Log::error("TaskProcessing: " + methodName + " has exception: " + taskException.message + ", \n Log2 error: " +
               taskException.message + ", " + taskException.data);
}

void TaskProcessing(const std::string& methodName, const online::Task<online::Done>& task, std::function<void(bool)> done) {
    detail::logStart("TaskProcessing ", methodName);
    // The name and callback are held by value because the task may finish after the caller has
    // returned.
    task.ContinueWith([methodName, done = std::move(done)](const online::Task<online::Done>& t) {
        const bool ok = !t.IsFaulted();
        if (!ok) LogError(methodName, t.Error());
        if (done) done(ok);
    });
}

void TaskProcessing_Function(const std::string& methodName, const online::Task<online::FunctionResult>& task,
                             std::function<void(std::optional<nlohmann::json>)> done) {
    detail::logStart("TaskProcessing_Function ", methodName);
    // The template logs a start line too, so one function call writes two of them.
    TaskProcessing<online::FunctionResult>(
        methodName, task, [methodName, done = std::move(done)](std::optional<online::FunctionResult> result) {
            // Stays empty through each refusal below, and also when the task faulted, which the
            // template has already logged.
            std::optional<nlohmann::json> dictionary;
            if (result) {
                const nlohmann::json& data = result->Data;
                // Anything but a dictionary with entries is no answer the game can read.
                if (!data.is_object() || data.empty()) {
                    Log::error("TaskProcessing: " + methodName + " function went wrong... resultData is empty");
                } else if (const auto error = data.find(FirestoreDBFields::error); error != data.end()) {
                    // The key's presence is enough: an error entry holding null still makes the
                    // call fail, whatever else the answer carries.
                    Log::error("TaskProcessing: " + methodName + " function went wrong... " +
                               CloudConversions::text(*error));
                } else {
                    dictionary = data;
                }
            }
            if (done) done(std::move(dictionary));
        });
}

}  // namespace territory::TaskUtility
