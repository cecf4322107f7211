/*
 * Stores text records as files in one folder, encrypting and decrypting them on request. Saving,
 * loading, deleting and moving aside all prepare the folder first, then let GetFilePath check the
 * name and build the path before they touch the file. The key and vector come from a process-wide
 * override guarded by a mutex, or from the shipped settings when no override is set.
 */
#include "meta/SaveLoadUtility.h"

#include <cerrno>
#include <chrono>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "meta/UserSaveSettings.h"

namespace territory {
namespace {

namespace fs = std::filesystem;

// The override set by SetCipher; an empty optional means the shipped value is used.
struct CipherChoice {
    std::mutex mutex;
    std::optional<SaveCipher::Block> key, iv;
};

// The static local is built on the first call, so the override is ready even for a caller that
// runs during static initialisation.
CipherChoice& cipherChoice() {
    static CipherChoice choice;
    return choice;
}

// The folder is made on the first use for each data folder (a later removal is seen by the listing).
void prepareFolder() {
    static std::mutex mutex;
    static fs::path prepared;
    std::lock_guard lock(mutex);
    const fs::path folder = SaveLoadUtility::GetFolderPath();
    // Skips the directory call while the folder path stays the same. After a failure prepared is
    // not updated, so the next operation tries again.
    if (folder == prepared) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Log::error("Cannot create the saves folder " + folder.string() + ": " + ec.message());
        return;
    }
    prepared = folder;
}

std::string readWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A failed open may leave errno at 0, which would read as success in the error code, so EIO
    // takes its place.
    if (!in) throw std::system_error(errno ? errno : EIO, std::system_category(), "cannot open " + path.string());
    std::ostringstream bytes;
    // An empty file sets the fail bit of bytes, not the bad bit of in, so it gives an empty string
    // and no error.
    bytes << in.rdbuf();
    if (in.bad()) throw std::system_error(EIO, std::system_category(), "cannot read " + path.string());
    return bytes.str();
}

// Fixed-width fields from year to second, without colons, so the stamp fits in a file name and
// sorts by time.
std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

}  // namespace

SaveCipher::Block SaveLoadUtility::Key() {
    CipherChoice& choice = cipherChoice();
    {
        // The lock ends with this block, so the shipped settings are fetched without holding it.
        std::lock_guard lock(choice.mutex);
        if (choice.key) return *choice.key;
    }
    return UserSaveSettings::Shipped().Key;
}

SaveCipher::Block SaveLoadUtility::Iv() {
    CipherChoice& choice = cipherChoice();
    {
        std::lock_guard lock(choice.mutex);
        if (choice.iv) return *choice.iv;
    }
    return UserSaveSettings::Shipped().Iv;
}

void SaveLoadUtility::SetCipher(const SaveCipher::Block& key, const SaveCipher::Block& iv) {
    CipherChoice& choice = cipherChoice();
    std::lock_guard lock(choice.mutex);
    choice.key = key;
    choice.iv = iv;
}

void SaveLoadUtility::ResetCipher() {
    CipherChoice& choice = cipherChoice();
    std::lock_guard lock(choice.mutex);
    choice.key.reset();
    choice.iv.reset();
}

bool SaveLoadUtility::SaveData(std::string_view json_data, std::string_view fileName, bool encrypt) {
    prepareFolder();
    const fs::path path = GetFilePath(fileName);
    // Needed although prepareFolder ran: that call only logs a failure and does not notice a
    // folder removed later, while this one recreates the folder or throws.
    fs::create_directories(path.parent_path());
    if (encrypt) {
        // The whole text is encrypted before the write starts, so a failure in the cipher does not
        // reach the file.
        AtomicFile::write(path, SaveCipher::encrypt(json_data, Key(), Iv()));
    } else {
        AtomicFile::write(path, json_data);
    }
    return true;
}

bool SaveLoadUtility::SaveData(std::string_view json_data, bool encrypt) { return SaveData(json_data, defaultFileName, encrypt); }

std::optional<std::string> SaveLoadUtility::LoadData(std::string_view fileName, bool decrypt) {
    prepareFolder();
    const fs::path path = GetFilePath(fileName);
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    std::string bytes = readWholeFile(path);
    if (!decrypt) return bytes;
    // An empty file does not count as a missing one here: the cipher refuses it with
    // SaveFileError.
    return SaveCipher::decrypt(bytes, Key(), Iv());
}

std::optional<std::string> SaveLoadUtility::LoadData(bool decrypt) { return LoadData(defaultFileName, decrypt); }

void SaveLoadUtility::DeleteSavedData(std::string_view fileName) {
    prepareFolder();
    const fs::path path = GetFilePath(fileName);
    // A missing file makes remove return false; other failures throw.
    if (!fs::remove(path)) Log::error("File does not Exist: " + path.string());
}

fs::path SaveLoadUtility::KeepAside(std::string_view fileName, std::string_view label) {
    prepareFolder();
    const fs::path path = GetFilePath(fileName);
    const std::string stem = path.filename().string() + "." + std::string(label) + "-" + utcStamp();
    fs::path aside = path.parent_path() / stem;
    // The stamp is only exact to the second, so a repeat with the same label within that second
    // gets "-2", then "-3". Without this, the rename could replace the earlier copy.
    for (int copy = 2; fs::exists(aside); ++copy) aside = path.parent_path() / (stem + "-" + std::to_string(copy));
    fs::rename(path, aside);
    return aside;
}

std::optional<std::vector<std::string>> SaveLoadUtility::GetUserSaveFilesName() {
    prepareFolder();
    const fs::path folder = GetFolderPath();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Log::info("No Files found");
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const fs::path& file = entry.path();
        // Files moved aside are left out, because their last extension is the label with the time.
        if (entry.is_regular_file(ec) && file.extension() == fileExtention) names.push_back(file.stem().string());
    }
    return names;
}

fs::path SaveLoadUtility::GetFilePath(std::string_view fileName) {
    const std::string name(fileName);
    // The length 3 is explicit so that the NUL belongs to the rejected characters; a view made
    // from the bare literal would end before it.
    if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
        throw std::invalid_argument("not a plain save file name: \"" + name + "\"");
    // The extension is appended, not substituted, so "a.b" becomes "a.b.unnr" and the listing
    // gives "a.b" back.
    return GetFolderPath() / (name + std::string(fileExtention));
}

fs::path SaveLoadUtility::GetFolderPath() { return fs::absolute(GetDataPath() / savesFolderName); }

fs::path SaveLoadUtility::GetDataPath() { return DataFolder::path(); }

}  // namespace territory
