// A whole file's bytes as text ("" when it cannot be read), for tests that look inside what the game
// wrote.
#pragma once

#include <filesystem>
#include <string>

#include "engine/FileText.h"

namespace territory::test {

inline std::string fileText(const std::filesystem::path& file) { return FileText::read(file).value_or(""); }

}  // namespace territory::test
