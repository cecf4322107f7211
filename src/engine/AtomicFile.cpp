/*
 * Writes the bytes to a hidden sibling of the target, flushes and closes it, then lets the current
 * rename step move it into place. TemporaryFile cleans up when an exception leaves write early,
 * until placed is set after the rename. The rename step is one process-wide function that
 * ScopedRenameStep exchanges and later puts back.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace territory::AtomicFile {
namespace {

namespace fs = std::filesystem;

std::error_code systemRename(const fs::path& from, const fs::path& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return {errno, std::system_category()};
    return {};
}

RenameStep& renameStep() {
    static RenameStep step = systemRename;
    return step;
}

[[noreturn]] void fail(int error, const std::string& what) { throw std::system_error(error, std::system_category(), what); }

// Closes the descriptor and removes the temporary file unless the write got through.
struct TemporaryFile {
    std::string path;
    int fd = -1;
    bool placed = false;
    ~TemporaryFile() {
        if (fd >= 0) ::close(fd);
        if (!placed && !path.empty()) ::unlink(path.c_str());
    }
};

void writeAll(int fd, std::string_view bytes, const std::string& what) {
    while (!bytes.empty()) {
        // write may take fewer bytes than offered, so the loop offers the rest again; a call
        // interrupted by a signal is simply repeated.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno, what);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Makes the rename itself durable; a folder that cannot be synced does not undo the write.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void write(const fs::path& path, std::string_view bytes) {
    // A bare file name has an empty parent and means the current folder. Staying in the target's
    // folder matters because a rename cannot cross file systems.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    TemporaryFile temp;
    std::string hidden(1, '.');
    hidden.append(path.filename().string()).append(".XXXXXX");
    const std::string pattern = (folder / hidden).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    temp.fd = ::mkstemp(name.data());
    if (temp.fd < 0) fail(errno, "cannot create a temporary file next to " + path.string());
    temp.path = name.data();

    writeAll(temp.fd, bytes, "cannot write " + temp.path);
    if (::fsync(temp.fd) != 0) fail(errno, "cannot flush " + temp.path);
    // Ownership ends before close, so the destructor does not repeat a failed close on a number
    // that may already belong to another file.
    const int fd = temp.fd;
    temp.fd = -1;
    if (::close(fd) != 0) fail(errno, "cannot close " + temp.path);

    if (const std::error_code ec = renameStep()(temp.path, path))
        throw std::system_error(ec, "cannot put " + temp.path + " in place of " + path.string());
    temp.placed = true;
    syncFolder(folder);
}

// Scopes may nest, since each holds the step it replaced, but they must end in reverse order.
ScopedRenameStep::ScopedRenameStep(RenameStep step) : previous_(std::move(renameStep())) { renameStep() = std::move(step); }

ScopedRenameStep::~ScopedRenameStep() { renameStep() = std::move(previous_); }

}  // namespace territory::AtomicFile
