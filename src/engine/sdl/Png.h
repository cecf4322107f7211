// PNG files through SDL2_image: screenshots, and art in assets/ that replaces generated pictures.
#pragma once

#include <filesystem>

#include "engine/Image.h"

namespace territory {

// The picture in a PNG file as 8-bit RGBA; an empty image when the file is missing or unreadable.
Image loadPng(const std::filesystem::path& path);
// Writes the image as a PNG with its alpha; false when it is empty or cannot be written.
bool savePng(const Image& image, const std::filesystem::path& path);

}  // namespace territory
