// The JSON both stores keep in text columns: a player's record (one key set at a time) and an
// analytics event's parameters (pairs, kept in the order the game sent them).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace territory::server::storejson {

// The record with key set to the value valueJson spells. Throws std::invalid_argument when valueJson
// is not JSON, StoreError when the stored record is not a JSON object.
std::string setRecordField(const std::string& recordJson, const std::string& key, const std::string& valueJson);

using Params = std::vector<std::pair<std::string, std::string>>;

// Params as a JSON array of [name, value] pairs; std::invalid_argument for text that is not UTF-8.
std::string encodeParams(const Params& params);
// The pairs back; StoreError when the stored text is broken.
Params decodeParams(const std::string& json);

}  // namespace territory::server::storejson
