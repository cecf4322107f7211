// Helpers of the progression tests: reading and writing the raw bytes of save files.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "meta/UserData.h"
#include "support/FileText.h"

namespace territory {

// Failures show a record as its save text (and its boosts).
inline void PrintTo(const UserData& u, std::ostream* os) {
    *os << u.ToJson() << " boosts:";
    for (const auto& b : u.boosts) *os << " (" << static_cast<int>(b.boostType) << "," << b.count << ")";
}

}  // namespace territory

namespace territory::test {

inline std::string readBytes(const std::filesystem::path& p) { return fileText(p); }

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The names of the files in a folder, sorted.
inline std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace territory::test
