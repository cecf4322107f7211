/*
 * Keeps named parameters in a small list searched from the front, where setting a key again
 * overwrites its value in place.
 */
#include "engine/Material.h"

#include <algorithm>

namespace territory {

void Material::setVector(std::string_view key, float4 value) {
    for (auto& [k, v] : vectors_) {
        if (k == key) {
            v = value;
            return;
        }
    }
    vectors_.emplace_back(std::string(key), value);
}

float4 Material::getVector(std::string_view key) const {
    for (const auto& [k, v] : vectors_) {
        if (k == key) return v;
    }
    // A stored zero looks the same as a missing key; hasVector tells them apart.
    return {};
}

bool Material::hasVector(std::string_view key) const {
    return std::any_of(vectors_.begin(), vectors_.end(), [key](const auto& kv) { return kv.first == key; });
}

}  // namespace territory
