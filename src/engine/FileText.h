// Reading a whole file as it stands on the disk: the bytes of a regular file, or nothing when there is
// none, it is a folder (which opens but reads as nothing) or it cannot be read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace territory::FileText {

std::optional<std::string> read(const std::filesystem::path& file);

}  // namespace territory::FileText
