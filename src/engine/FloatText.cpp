/*
 * Prints the float in its shortest round-trip form and reads that text back as a double: 0.1f
 * gives 0.1, not 0.10000000149.
 */
#include "engine/FloatText.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace territory {

double shortestDouble(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer - 1, value).ptr;
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

}  // namespace territory
