/*
 * Checks what comes from outside and turns it into the form the store keeps, throwing on the first
 * problem found. Small helpers test characters, integers and required fields; the public checks
 * are built from them. The player's record is described by one table, kRecordFields, which both
 * the whole-record check and the one-key update consult, so the two accept the same values for a
 * key. The functions hold no state and leave their input as it was, and the normalizing ones
 * return a new text.
 */
#include "core/Validation.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <set>

#include "core/ApiError.h"

namespace territory::server {
namespace {

using nlohmann::json;

bool isControlOrSpace(char c) {
    // Where char is signed, the bytes of a non-ASCII letter are negative and would pass for
    // control characters; as unsigned they lie above 0x7f and are let through.
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
}

bool isIdCharacter(char c, bool allowDot) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           (allowDot && c == '.');
}

// The length is counted in bytes, which here equals characters since only ASCII passes.
bool isIdText(const std::string& text, std::size_t maxLength, bool allowDot) {
    return !text.empty() && text.size() <= maxLength &&
           std::all_of(text.begin(), text.end(), [&](char c) { return isIdCharacter(c, allowDot); });
}

// An integer JSON number within [low, high]; floats (even 3.0) and anything else are refused.
bool isIntegerIn(const json& value, std::int64_t low, std::int64_t high) {
    // The JSON library keeps a parsed non-negative integer as unsigned, and is_number_integer is
    // true for it too, so this test must come first. Read as signed, 18446744073709551615 would
    // turn into -1. The casts to unsigned are made only once the bound is known not to be
    // negative.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return high >= 0 && number <= static_cast<std::uint64_t>(high) &&
               (low <= 0 || number >= static_cast<std::uint64_t>(low));
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= low && number <= high;
    }
    return false;
}

// Selects the rule in checkFieldValue; a new kind needs its own case there.
enum class FieldKind { Integer, IntegerList, Boolean };

// One row of the record's description. Adding a row makes the key mandatory in validateRecord, so
// a record sent without it is then refused.
struct RecordField {
    const char* key;
    FieldKind kind;
};

// The cloud record: what the game keeps of a player on the server.
constexpr RecordField kRecordFields[] = {
    {"level", FieldKind::Integer},       {"coins", FieldKind::Integer},       {"selectedSkin", FieldKind::Integer},
    {"selectedUnit", FieldKind::Integer}, {"selectedMap", FieldKind::Integer}, {"defaultSkin", FieldKind::Integer},
    {"skins", FieldKind::IntegerList},   {"units", FieldKind::IntegerList},   {"maps", FieldKind::IntegerList},
    {"ads", FieldKind::Boolean},         {"notification", FieldKind::Boolean}, {"tutorial", FieldKind::Boolean},
};

// These limits are also written out in the messages of checkFieldValue, so both have to change
// together. This one is the largest signed 32-bit integer.
constexpr std::int64_t kMaxRecordInteger = 2147483647;
constexpr std::int64_t kMaxItemId = 65535;
constexpr std::size_t kMaxListLength = 1024;

// The result points into the constant table and stays valid for the whole run; null means the
// record has no such key.
const RecordField* findField(const std::string& key) {
    for (const auto& field : kRecordFields) {
        if (key == field.key) return &field;
    }
    return nullptr;
}

void checkFieldValue(const RecordField& field, const json& value) {
    const std::string key = field.key;
    switch (field.kind) {
    case FieldKind::Integer:
        if (!isIntegerIn(value, 0, kMaxRecordInteger))
            throw invalidArgument("\"" + key + "\" must be an integer from 0 to 2147483647");
        return;
    case FieldKind::IntegerList:
        // An empty list is accepted, and so are repeated numbers; just the length and each
        // element's range are checked.
        if (!value.is_array() || value.size() > kMaxListLength)
            throw invalidArgument("\"" + key + "\" must be a list of at most 1024 integers");
        for (const auto& element : value) {
            if (!isIntegerIn(element, 0, kMaxItemId))
                throw invalidArgument("every element of \"" + key + "\" must be an integer from 0 to 65535");
        }
        return;
    case FieldKind::Boolean:
        if (!value.is_boolean()) throw invalidArgument("\"" + key + "\" must be true or false");
        return;
    }
}

// Has to come before a loop over items(), which would also walk an array, using its positions as
// keys.
void requireObject(const json& value, const std::string& what) {
    if (!value.is_object()) throw invalidArgument(what + " must be a JSON object");
}

// Tells a missing field from one of the wrong type in the message. An empty string passes, so
// callers that need content check it themselves.
std::string requireText(const json& object, const char* key, const std::string& what) {
    const auto it = object.find(key);
    if (it == object.end()) throw invalidArgument(what + " has no \"" + key + "\"");
    if (!it->is_string()) throw invalidArgument("\"" + std::string(key) + "\" of " + what + " must be a string");
    return it->get<std::string>();
}

}  // namespace

std::string normalizeEmail(const std::string& email) {
    if (email.size() < 3 || email.size() > 254) throw invalidArgument("the e-mail must be 3 to 254 bytes long");
    if (std::any_of(email.begin(), email.end(), isControlOrSpace))
        throw invalidArgument("the e-mail must not hold spaces or control characters");
    const auto at = email.find('@');
    // The test for npos comes first, so at + 1 is not computed into a search when there is no '@'.
    // "a@b" passes; "@ab", "ab@" and "a@b@c" are refused.
    if (at == std::string::npos || email.find('@', at + 1) != std::string::npos || at == 0 || at + 1 == email.size())
        throw invalidArgument("the e-mail must hold one '@' between a name and a domain");
    std::string lower = email;
    // Changes only A to Z and leaves other bytes alone, so the result does not depend on the
    // locale and multi-byte letters stay whole.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

void checkPassword(const std::string& password) {
    // Length is in bytes, so a password of three two-byte letters already reaches the minimum of
    // 6.
    if (password.size() < 6 || password.size() > 128) throw invalidArgument("the password must be 6 to 128 bytes long");
}

std::string normalizePlayerKey(const std::string& key) {
    // The length is tested first, so text of another size is refused without looking at its
    // characters.
    const bool hex = key.size() == 64 && std::all_of(key.begin(), key.end(), [](char c) {
                         return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
                     });
    if (!hex) throw invalidArgument("the player key must be 64 hex digits");
    std::string lower = key;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

void checkOnlyKeys(const json& body, std::initializer_list<const char*> allowed) {
    requireObject(body, "the body");
    // Only names are checked here; whether a field is present and of the right type is left to the
    // caller, usually through requireText.
    for (const auto& [key, value] : body.items()) {
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* name) { return key == name; }))
            throw invalidArgument("unknown field \"" + key + "\"");
    }
}

std::string requireString(const json& body, const char* key) { return requireText(body, key, "the body"); }

std::string validateRecord(const json& data) {
    requireObject(data, "the record");
    for (const auto& [key, value] : data.items()) {
        const RecordField* field = findField(key);
        if (!field) throw invalidArgument("the record has an unknown key \"" + key + "\"");
        checkFieldValue(*field, value);
    }
    // The loop above refused unknown keys and this one refuses missing ones, so together they
    // leave exactly the keys of the table.
    for (const auto& field : kRecordFields) {
        if (!data.contains(field.key)) throw invalidArgument("the record has no \"" + std::string(field.key) + "\"");
    }
    return data.dump();
}

std::pair<std::string, std::string> validateRecordUpdate(const json& data) {
    requireObject(data, "the update");
    // Also keeps an empty object away from begin(), which would have no entry to read.
    if (data.size() != 1) throw invalidArgument("an update sets exactly one key of the record");
    const auto entry = data.begin();
    const std::string key = entry.key();
    const json& value = entry.value();
    const RecordField* field = findField(key);
    if (!field) throw invalidArgument("the record has no key \"" + key + "\"");
    checkFieldValue(*field, value);
    // The value goes back as JSON text, not as plain text: {"coins": 250} gives "coins" and "250",
    // and {"skins": [1, 2]} gives "skins" and "[1,2]".
    return {key, value.dump()};
}

void checkConfigKey(const std::string& key) {
    if (!isIdText(key, 64, true))
        throw invalidArgument("a configuration key is 1 to 64 characters of A-Z, a-z, 0-9, '_', '.' and '-'");
}

void checkConfigValue(const std::string& value) {
    if (value.size() > 4096) throw invalidArgument("a configuration value is at most 4096 bytes");
    try {
        (void)json(value).dump();
    } catch (const json::exception&) {
        // The JSON library refuses to write a string that is not UTF-8, so a trial dump serves as
        // the encoding check and its text is thrown away.
        throw invalidArgument("a configuration value must be UTF-8 text");
    }
}

// One bad event refuses the whole batch, because nothing is returned until all events have passed.
// An empty list of events is accepted, and event ids repeated within a batch are not looked for
// here.
AnalyticsBatch parseAnalyticsBatch(const json& body) {
    checkOnlyKeys(body, {"installation", "events"});
    AnalyticsBatch batch;
    batch.installation = requireText(body, "installation", "the batch");
    if (!isIdText(batch.installation, 64, false))
        throw invalidArgument("\"installation\" is 1 to 64 characters of A-Z, a-z, 0-9, '_' and '-'");
    const auto events = body.find("events");
    if (events == body.end() || !events->is_array()) throw invalidArgument("\"events\" must be a list");
    if (events->size() > 500) throw invalidArgument("a batch holds at most 500 events");

    for (const auto& item : *events) {
        requireObject(item, "an event");
        checkOnlyKeys(item, {"id", "name", "time", "params"});
        AnalyticsEvent event;
        event.id = requireText(item, "id", "an event");
        if (!isIdText(event.id, 64, false))
            throw invalidArgument("an event's \"id\" is 1 to 64 characters of A-Z, a-z, 0-9, '_' and '-'");
        event.name = requireText(item, "name", "an event");
        if (event.name.empty() || event.name.size() > 64) throw invalidArgument("an event's name is 1 to 64 bytes");
        const auto time = item.find("time");
        if (time == item.end() || !isIntegerIn(*time, 0, INT64_MAX))
            throw invalidArgument("an event's \"time\" must be milliseconds since 1970");
        // The conversion cannot overflow, since the check above kept the number between 0 and the
        // largest 64-bit signed integer.
        event.clientTimeMs = time->get<std::int64_t>();
        // An event without parameters may leave the list out.
        if (const auto params = item.find("params"); params != item.end()) {
            if (!params->is_array() || params->size() > 25)
                throw invalidArgument("an event's \"params\" must be a list of at most 25 pairs");
            for (const auto& pair : *params) {
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                    throw invalidArgument("an event parameter must be a pair of texts");
                auto name = pair[0].get<std::string>();
                auto value = pair[1].get<std::string>();
                // A parameter may have an empty value but not an empty name. Names may repeat, and
                // the pairs keep the order in which they were sent.
                if (name.empty() || name.size() > 64 || value.size() > 256)
                    throw invalidArgument("a parameter's name is 1 to 64 bytes and its value at most 256");
                event.params.emplace_back(std::move(name), std::move(value));
            }
        }
        batch.events.push_back(std::move(event));
    }
    return batch;
}

}  // namespace territory::server
