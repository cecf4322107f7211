/*
 * Checks the file type before opening, then copies the stream in binary mode so that no byte is
 * translated.
 */
#include "engine/FileText.h"

#include <fstream>
#include <sstream>

namespace territory::FileText {

std::optional<std::string> read(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload turns a failed lookup into false instead of an exception.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

}  // namespace territory::FileText
