// Replacing a file so that a reader, a crash or a full disk never sees half of it: the bytes go to
// a temporary file in the same folder, are flushed to the disk, and the temporary file is renamed
// over the target. Until the rename the previous file stays whole.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

namespace territory::AtomicFile {

// Writes bytes to path as one step; throws std::system_error (the previous file untouched, no
// temporary file left behind) when any step fails. The folder must exist.
void write(const std::filesystem::path& path, std::string_view bytes);

// The step that puts the temporary file in place; tests swap it to play a crash at that moment.
using RenameStep = std::function<std::error_code(const std::filesystem::path& from, const std::filesystem::path& to)>;

// Swaps the rename step for the lifetime of the object (tests only).
class ScopedRenameStep {
public:
    explicit ScopedRenameStep(RenameStep step);
    ~ScopedRenameStep();
    ScopedRenameStep(const ScopedRenameStep&) = delete;
    ScopedRenameStep& operator=(const ScopedRenameStep&) = delete;

private:
    RenameStep previous_;
};

}  // namespace territory::AtomicFile
