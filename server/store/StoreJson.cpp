/*
 * Edits and converts the JSON text kept in database columns, working on strings alone. Parsing
 * runs with nlohmann's exceptions switched off, so bad text comes back as a value the functions
 * test themselves: a bad argument ends as std::invalid_argument, bad stored text as StoreError.
 */
#include "store/StoreJson.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "store/Store.h"

namespace territory::server::storejson {

using nlohmann::json;

std::string setRecordField(const std::string& recordJson, const std::string& key, const std::string& valueJson) {
    json value = json::parse(valueJson, nullptr, false);
    if (value.is_discarded()) throw std::invalid_argument("the new value of \"" + key + "\" is not JSON");
    json record = json::parse(recordJson, nullptr, false);
    // Unparsable text gives a discarded value, which is not an object either, so one test covers
    // both.
    if (!record.is_object()) throw StoreError("the stored record is not a JSON object");
    record[key] = std::move(value);
    try {
        // Parsed text is already valid UTF-8, so what dump can still refuse is key, which arrives
        // unparsed.
        return record.dump();
    } catch (const json::exception& e) {
        throw std::invalid_argument(std::string("the record cannot be written: ") + e.what());
    }
}

std::string encodeParams(const Params& params) {
    json pairs = json::array();
    // Pairs keep order and repeated names, which an object would lose: a=1, a=2 becomes
    // [["a","1"],["a","2"]].
    for (const auto& [name, value] : params) pairs.push_back(json::array({name, value}));
    try {
        return pairs.dump();
    } catch (const json::exception& e) {
        throw std::invalid_argument(std::string("an event parameter is not UTF-8 text: ") + e.what());
    }
}

Params decodeParams(const std::string& text) {
    json pairs = json::parse(text, nullptr, false);
    if (!pairs.is_array()) throw StoreError("stored event parameters are broken");
    Params params;
    params.reserve(pairs.size());
    for (const auto& pair : pairs) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
            throw StoreError("stored event parameters are broken");
        params.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
    return params;
}

}  // namespace territory::server::storejson
