/*
 * Turns a named call with a JSON argument into an authorized POST and settles a task with the
 * outcome. CallAsync refuses a call that cannot go out before any request is made, then hands the
 * body to ServerAuth. The callback checks a token error, an HTTP failure and an unreadable body in
 * that order before it accepts the result. Failures from these layers all carry a function error
 * name, so a caller can branch on that alone.
 */
#include "services/online/ServerFunctions.h"

#include <algorithm>
#include <cctype>

#include "services/online/ServerAuth.h"
#include "services/online/ServerConnection.h"

namespace territory::online {

namespace {

ServiceError functionError(const char* name, std::string message, std::string data = {}) {
    ServiceError e;
    e.functionError = name;
    e.message = std::move(message);
    e.data = std::move(data);
    return e;
}

// A function's name becomes part of the request's path: only plain names are sent.
bool plainName(const std::string& name) {
    // A '/' or '?' in the name would change the request's path. The unsigned char parameter
    // matters because isalnum is undefined for negative values.
    return !name.empty() && name.size() <= 64 &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace

std::string FunctionErrorName(const HttpAnswer& answer) {
    // An unreached answer has status 0 and no error status, so without this test it would fall
    // through to Internal.
    if (!answer.reached) return FunctionErrors::Unavailable;
    // The server's own status word goes before the HTTP code: "NOT_FOUND" sent with a 400 gives
    // NotFound, while a bare 429 gives ResourceExhausted and a bare 500 Internal.
    const std::string& s = answer.errorStatus;
    if (s == "UNAUTHENTICATED" || s == "TOKEN_EXPIRED") return FunctionErrors::Unauthenticated;
    if (s == "INVALID_ARGUMENT" || s == "PAYLOAD_TOO_LARGE") return FunctionErrors::InvalidArgument;
    if (s == "NOT_FOUND") return FunctionErrors::NotFound;
    if (s == "TOO_MANY_ATTEMPTS") return FunctionErrors::ResourceExhausted;
    if (s == "UNAVAILABLE" || answer.status == 503) return FunctionErrors::Unavailable;
    if (answer.status == 401) return FunctionErrors::Unauthenticated;
    if (answer.status == 404) return FunctionErrors::NotFound;
    if (answer.status == 429) return FunctionErrors::ResourceExhausted;
    if (answer.status == 400 || answer.status == 413) return FunctionErrors::InvalidArgument;
    return FunctionErrors::Internal;
}

ServerFunctions::ServerFunctions(ServerConnection& connection, ServerAuth& auth)
    : connection_(connection), auth_(auth) {}

Task<FunctionResult> ServerFunctions::CallAsync(const std::string& name, const nlohmann::json& argument) {
    if (!connection_.configured())
        return Task<FunctionResult>::FromError(functionError(FunctionErrors::Unavailable, "No game server configured"));
    if (!auth_.CurrentUser())
        return Task<FunctionResult>::FromError(functionError(FunctionErrors::Unauthenticated, "No user is signed in"));
    if (!plainName(name))
        return Task<FunctionResult>::FromError(
            functionError(FunctionErrors::InvalidArgument, "Not a function name: letters, digits and '_' only"));
    Task<FunctionResult> task;
    const std::string body = nlohmann::json{{"data", argument}}.dump();
    auth_.AuthorizedPost("/v1/functions/" + name, body, [task](const ServerAuth::AuthorizedAnswer& a) {
        if (a.tokenError) {
            // Failing to get a token for lack of network is not a sign-in problem, so it is
            // reported as Unavailable.
            const bool network = a.tokenError->authError == AuthErrors::NetworkRequestFailed;
            return task.SetError(functionError(network ? FunctionErrors::Unavailable : FunctionErrors::Unauthenticated,
                                               a.tokenError->message, a.tokenError->data));
        }
        const HttpAnswer& http = a.http;
        if (!http.ok())
            return task.SetError(
                functionError(FunctionErrorName(http).c_str(), http.failureMessage(), http.errorStatus));
        // With exceptions off, malformed JSON parses to a discarded value, which is no object and
        // so ends in the branch below.
        const nlohmann::json j = nlohmann::json::parse(http.body, nullptr, false);
        if (!j.is_object() || !j.contains("result") || !j["result"].is_object())
            return task.SetError(functionError(FunctionErrors::Internal, "The function's answer holds no result"));
        task.SetResult(FunctionResult{j["result"]});
    });
    return task;
}

}  // namespace territory::online
