// The settings of the player's save file, shipped as the resource "UserSaveSettings": the cipher
// key and initialisation vector of encrypted saves, and whether the user record is encrypted.
// A file written with one key pair can only be read with the same pair.
#pragma once

#include <string_view>

#include "meta/SaveCipher.h"

namespace territory {

struct UserSaveSettings {
    SaveCipher::Block Key{};  // "Key": 16 hex digits
    SaveCipher::Block Iv{};   // "Iv": 16 hex digits
    bool encryptData = true;  // "encryptData"

    // The name of the settings resource.
    static constexpr std::string_view resourceName = "UserSaveSettings";
    // The settings in a resource text; throws SaveSettingsError naming the field at fault.
    static UserSaveSettings Parse(std::string_view json);
    // The shipped settings, read once; throws SaveSettingsError when the resource is missing or broken.
    static const UserSaveSettings& Shipped();
};

}  // namespace territory
