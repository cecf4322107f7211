/*
 * Moves pictures between PNG files and the engine's Image by way of temporary SDL surfaces, which
 * each function frees before it returns a result. Pixels pass through as RGBA, four bytes each.
 */
#include "engine/sdl/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace territory {

Image loadPng(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return {};
    // Whatever the file holds (palette, grey, RGB, 16-bit), the game wants RGBA bytes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return {};

    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    // Copied row by row because SDL may pad a surface's rows: pitch, the distance between row
    // starts, can exceed width * 4.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.at(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool savePng(const Image& image, const std::filesystem::path& path) {
    // SDL gets a bare pointer with no length, so the buffer must match the stated size: 10 by 5
    // pixels need exactly 200 bytes.
    if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) return false;
    // The surface only borrows the pixels; IMG_SavePNG does not write to them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
                                                              image.width, image.height, 32, image.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace territory
