// Text records kept as files in the "UserSaves" folder of the persistent data folder, plain or
// encrypted, and read back. The user record is its one client. A save replaces its file in one
// step, so the previous save survives any failure while writing.
#pragma once

#include <concepts>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "meta/SaveCipher.h"
#include "meta/SaveErrors.h"

namespace territory {

// A record that writes itself as compact JSON and reads itself back (fields absent from the text
// keep their defaults); both throw RecordFormatError on a serialisation failure.
template <class T>
concept JsonRecord = requires(const T& record, std::string_view text) {
    { record.ToJson() } -> std::convertible_to<std::string>;
    { T::FromJson(text) } -> std::same_as<T>;
};

class SaveLoadUtility {
public:
    static constexpr std::string_view savesFolderName = "UserSaves";
    static constexpr std::string_view defaultFileName = "default";
    static constexpr std::string_view fileExtention = ".unnr";

    // The cipher key of encrypted files (the shipped save settings unless set).
    static SaveCipher::Block Key();
    // The cipher initialisation vector of encrypted files (the shipped save settings unless set).
    static SaveCipher::Block Iv();
    // Uses this key pair from now on (tools, tests).
    static void SetCipher(const SaveCipher::Block& key, const SaveCipher::Block& iv);
    // Goes back to the key pair of the shipped save settings.
    static void ResetCipher();

    // Writes the text to the file, replacing it whole; true once written. I/O failures throw
    // (std::system_error, std::filesystem::filesystem_error) and leave the previous file intact.
    static bool SaveData(std::string_view json_data, std::string_view fileName, bool encrypt);
    // The same with the default file name.
    static bool SaveData(std::string_view json_data, bool encrypt);
    // Saves the record's compact JSON; a serialisation failure logs "SaveFail: " + message and gives false.
    template <JsonRecord T>
    static bool SaveData(const T& data, std::string_view fileName, bool encrypt);
    template <JsonRecord T>
    static bool SaveData(const T& data, bool encrypt) {
        return SaveData(data, defaultFileName, encrypt);
    }

    // The stored text, or nothing when there is no file (nothing logged). A file that cannot be
    // decoded throws SaveFileError; a file that cannot be read throws std::system_error.
    static std::optional<std::string> LoadData(std::string_view fileName, bool decrypt);
    // The same with the default file name.
    static std::optional<std::string> LoadData(bool decrypt);
    // The stored text read into a new record, or nothing when there is no text; a text that is not
    // the record's JSON logs "LoadFail: " + message and gives nothing.
    template <JsonRecord T>
    static std::optional<T> LoadData(std::string_view fileName, bool decrypt);
    template <JsonRecord T>
    static std::optional<T> LoadData(bool decrypt) {
        return LoadData<T>(defaultFileName, decrypt);
    }

    // Deletes the file; a missing one logs the error "File does not Exist: " + its path.
    static void DeleteSavedData(std::string_view fileName);
    // Moves the file aside, next to where it was, as "<name>.unnr.<label>-<UTC time>", so a new save
    // cannot replace it; gives the new path. Throws std::filesystem::filesystem_error on failure.
    static std::filesystem::path KeepAside(std::string_view fileName, std::string_view label);
    // The names (without extension) of the ".unnr" files of the folder; nothing, after logging
    // "No Files found", when the folder does not exist.
    static std::optional<std::vector<std::string>> GetUserSaveFilesName();

    // The file's path. Only plain file names are accepted: one with a folder separator, "." or ".."
    // throws std::invalid_argument.
    static std::filesystem::path GetFilePath(std::string_view fileName);
    // The absolute path of the saves folder.
    static std::filesystem::path GetFolderPath();
    // The persistent data folder.
    static std::filesystem::path GetDataPath();
};

template <JsonRecord T>
bool SaveLoadUtility::SaveData(const T& data, std::string_view fileName, bool encrypt) {
    std::string text;
    try {
        text = data.ToJson();
    } catch (const RecordFormatError& e) {
        Log::error(std::string("SaveFail: ") + e.what());
        return false;
    }
    return SaveData(std::string_view(text), fileName, encrypt);
}

template <JsonRecord T>
std::optional<T> SaveLoadUtility::LoadData(std::string_view fileName, bool decrypt) {
    const std::optional<std::string> text = LoadData(fileName, decrypt);
    if (!text) return std::nullopt;
    try {
        return T::FromJson(*text);
    } catch (const RecordFormatError& e) {
        Log::error(std::string("LoadFail: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace territory
