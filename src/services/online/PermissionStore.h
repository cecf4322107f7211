// What the desktop remembers of the user's answers to permission requests: one small JSON file in
// the data folder mapping a permission's name to its status. A missing or broken file means nothing
// was ever asked.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "services/Permissions.h"

namespace territory {

class PermissionStore {
public:
    // The store's file in the data folder.
    static std::filesystem::path defaultPath();

    // A store over that file, read on the first Load, Get or Set.
    explicit PermissionStore(std::filesystem::path file = defaultPath());

    // Reads the file again. Missing: no statuses. Broken, or a status it does not know: those
    // permissions count as never asked (logged). A request that was still waiting for an answer when
    // the file was written counts as never asked too.
    void Load();
    // Reads the file unless it was read already.
    void LoadOnce() const;
    // The permission's status; NotRequested for one never stored.
    PermissionStatus Get(std::string_view permission) const;
    // Stores the status and writes the file as one step (a failure is logged; the status is kept in
    // memory for the rest of the run).
    void Set(std::string_view permission, PermissionStatus status);

    const std::filesystem::path& file() const { return file_; }

private:
    void save() const;

    std::filesystem::path file_;
    // Read from the file on first use, so an answer stored before then never replaces the others.
    mutable std::map<std::string, PermissionStatus, std::less<>> statuses_;
    mutable bool loaded_ = false;
};

}  // namespace territory
