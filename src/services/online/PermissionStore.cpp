/*
 * Keeps permission statuses in a map that mirrors one JSON file. The first Get or Set reads the
 * file through LoadOnce; later lookups come from memory, while each Set rewrites the whole file
 * from the map. Statuses are stored under their toString names, and entries that cannot be read
 * back fall to NotRequested.
 */
#include "services/online/PermissionStore.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/FileText.h"
#include "engine/Log.h"
#include "services/online/DeviceIdentity.h"

namespace territory {

namespace {

constexpr const char* kFileName = "Permissions.json";

// The inverse of toString; out stays untouched when no name matches. A status left out of this
// list could be saved but would be dropped at the next load.
bool statusNamed(const std::string& name, PermissionStatus& out) {
    for (PermissionStatus s : {PermissionStatus::NotRequested, PermissionStatus::RequestPending,
                               PermissionStatus::Allowed, PermissionStatus::Denied, PermissionStatus::DeniedForGood}) {
        if (toString(s) == name) {
            out = s;
            return true;
        }
    }
    return false;
}

}  // namespace

std::filesystem::path PermissionStore::defaultPath() { return DataFolder::path() / kFileName; }

PermissionStore::PermissionStore(std::filesystem::path file) : file_(std::move(file)) {}

void PermissionStore::LoadOnce() const {
    // Load changes only the two mutable members, which keeps the const_cast valid even for a store
    // declared const.
    if (!loaded_) const_cast<PermissionStore*>(this)->Load();
}

void PermissionStore::Load() {
    // Set before the read, so a missing or broken file also counts as loaded and is not read again
    // at each Get.
    loaded_ = true;
    statuses_.clear();
    const auto text = FileText::read(file_);
    if (!text) return;
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    // A discarded parse is no object either, so one test covers broken text and JSON of another
    // kind.
    if (!doc.is_object()) {
        Log::warn("Permissions file is broken, every permission counts as not requested: " + file_.string());
        return;
    }
    for (const auto& [name, value] : doc.items()) {
        PermissionStatus status = PermissionStatus::NotRequested;
        if (!value.is_string() || !statusNamed(value.get<std::string>(), status)) {
            Log::warn("Permission " + name + " has no known status, it counts as not requested");
            continue;
        }
        // The dialog was never answered: it is asked again.
        if (status == PermissionStatus::RequestPending) status = PermissionStatus::NotRequested;
        statuses_[name] = status;
    }
}

PermissionStatus PermissionStore::Get(std::string_view permission) const {
    LoadOnce();
    const auto it = statuses_.find(permission);
    return it == statuses_.end() ? PermissionStatus::NotRequested : it->second;
}

void PermissionStore::Set(std::string_view permission, PermissionStatus status) {
    LoadOnce();
    statuses_[std::string(permission)] = status;
    save();
}

void PermissionStore::save() const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (const auto& [name, status] : statuses_) doc[name] = toString(status);
    // Keeps a disk error from reaching the caller of Set.
    try {
        std::filesystem::create_directories(file_.parent_path());
        AtomicFile::write(file_, doc.dump(1) + "\n");
    } catch (const std::exception& e) {
        Log::error("Cannot write the permissions file " + file_.string() + ": " + e.what());
    }
}

}  // namespace territory
