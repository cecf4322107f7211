// A refused request: the HTTP status, the protocol's error status word and a sentence for a person.
// The service throws it; the HTTP layer turns it into the JSON error body.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace territory::server {

class ApiError : public std::runtime_error {
public:
    ApiError(int httpStatus, std::string status, const std::string& message, long retryAfterSeconds = 0)
        : std::runtime_error(message), httpStatus_(httpStatus), status_(std::move(status)),
          retryAfterSeconds_(retryAfterSeconds) {}

    int httpStatus() const { return httpStatus_; }
    // The protocol's word for the error ("INVALID_ARGUMENT", "TOKEN_EXPIRED", ...).
    const std::string& status() const { return status_; }
    // Seconds for the Retry-After header of a 429; 0 otherwise.
    long retryAfterSeconds() const { return retryAfterSeconds_; }

private:
    int httpStatus_;
    std::string status_;
    long retryAfterSeconds_;
};

inline ApiError invalidArgument(const std::string& message) { return ApiError(400, "INVALID_ARGUMENT", message); }

}  // namespace territory::server
