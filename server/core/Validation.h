// What the server accepts from outside: e-mails, passwords, game-services keys, the players' records
// and their one-key updates, remote configuration keys and values, analytics batches. Each check
// throws ApiError 400 INVALID_ARGUMENT with a sentence naming the problem.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "store/Store.h"

namespace territory::server {

// The e-mail in lower case: 3 to 254 bytes, one '@' with something on each side, no spaces or
// control characters.
std::string normalizeEmail(const std::string& email);
// 6 to 128 bytes.
void checkPassword(const std::string& password);
// A player key (64 hex digits) in lower case, so one key is one player whatever its case.
std::string normalizePlayerKey(const std::string& key);

// The body must be an object holding only these keys (each optional here).
void checkOnlyKeys(const nlohmann::json& body, std::initializer_list<const char*> allowed);
// A string field of an object body that must be there.
std::string requireString(const nlohmann::json& body, const char* key);

// A whole record: exactly the twelve keys, each of its type and range. Returns it as JSON text.
std::string validateRecord(const nlohmann::json& data);
// A one-key update: exactly one record key with a value of its type and range. Returns the key and
// the value as JSON text.
std::pair<std::string, std::string> validateRecordUpdate(const nlohmann::json& data);

// Remote configuration: keys of 1 to 64 characters of A-Za-z0-9_.-, values of at most 4096 bytes of
// UTF-8 text.
void checkConfigKey(const std::string& key);
void checkConfigValue(const std::string& value);

// One analytics batch as sent by the game.
struct AnalyticsBatch {
    std::string installation;
    std::vector<AnalyticsEvent> events;
};
AnalyticsBatch parseAnalyticsBatch(const nlohmann::json& body);

}  // namespace territory::server
