/*
 * Turns the settings resource into a checked UserSaveSettings value. Shipped reads the text and
 * passes it to Parse, which validates the JSON and decodes both hex fields through block. Bad
 * input at any stage ends in a SaveSettingsError, and only a fully valid result is cached for
 * later calls.
 */
#include "meta/UserSaveSettings.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Resources.h"
#include "meta/SaveErrors.h"

namespace territory {
namespace {

using nlohmann::json;

// Accepts both letter cases; -1 marks any other character, which block turns into an error.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

SaveCipher::Block block(const json& settings, const char* field) {
    const auto found = settings.find(field);
    if (found == settings.end() || !found->is_string())
        throw SaveSettingsError(std::string("\"") + field + "\" must be a text of 16 hex digits");
    const std::string& text = found->get_ref<const std::string&>();
    SaveCipher::Block bytes{};
    // The length must be checked before the loop, which reads pairs up to index 15 without further
    // bounds tests.
    if (text.size() != 2 * bytes.size())
        throw SaveSettingsError(std::string("\"") + field + "\" must be 16 hex digits (8 bytes), not " +
                                std::to_string(text.size()) + " characters");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = hexDigit(text[2 * i]), low = hexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) throw SaveSettingsError(std::string("\"") + field + "\" holds a character that is not a hex digit");
        // Two digits make one byte, high digit first: "3f" gives 3 * 16 + 15 = 63.
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return bytes;
}

}  // namespace

UserSaveSettings UserSaveSettings::Parse(std::string_view text) {
    json settings;
    try {
        settings = json::parse(text);
    } catch (const json::exception& e) {
        throw SaveSettingsError(std::string("not valid JSON: ") + e.what());
    }
    if (!settings.is_object()) throw SaveSettingsError("the settings must be a JSON object");
    UserSaveSettings result;
    result.Key = block(settings, "Key");
    result.Iv = block(settings, "Iv");
    if (SaveCipher::isWeakKey(result.Key)) throw SaveSettingsError("\"Key\" is a weak DES key");
    // The flag must be present and a real boolean: a number or the text "true" is refused, and the
    // struct's own default does not stand in for a missing field.
    const auto encrypt = settings.find("encryptData");
    if (encrypt == settings.end() || !encrypt->is_boolean()) throw SaveSettingsError("\"encryptData\" must be true or false");
    result.encryptData = encrypt->get<bool>();
    return result;
}

const UserSaveSettings& UserSaveSettings::Shipped() {
    static std::mutex mutex;
    static std::optional<UserSaveSettings> shipped;
    // Held through the read, so threads arriving together at first use load the resource once.
    std::lock_guard lock(mutex);
    // A failed attempt throws before the value is stored, so the next call tries again. Once set,
    // the value is not replaced, and the returned reference stays valid.
    if (!shipped) {
        const std::string where = "save settings " + Resources::pathOf(resourceName).string();
        const std::optional<std::string> text = Resources::readText(resourceName);
        if (!text) throw SaveSettingsError(where + " are missing or cannot be read");
        try {
            shipped = Parse(*text);
        } catch (const SaveSettingsError& e) {
            // Rethrown with the resource's path in front, since Parse knows only the text.
            throw SaveSettingsError(where + ": " + e.what());
        }
    }
    return *shipped;
}

}  // namespace territory
