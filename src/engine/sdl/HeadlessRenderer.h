// Drawing with no display, for tests, simulations, benchmarks and screenshots: a hidden window on
// SDL's offscreen video driver with the "opengl" renderer (Mesa through EGL), or, where that cannot
// start, SDL's software renderer into a surface in memory. A finished frame stays in the target, so
// it can be read back and saved.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Image.h"
#include "engine/sdl/SdlRenderDevice.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace territory {

class HeadlessRenderer {
public:
    // Which renderer to try first; the software renderer is always the fallback.
    enum class Prefer { OpenGL, Software };

    // A drawing surface of width x height pixels. Throws std::runtime_error when not even the
    // software renderer can start (no memory for the surface).
    HeadlessRenderer(int width, int height, Prefer prefer = Prefer::OpenGL);
    ~HeadlessRenderer();
    HeadlessRenderer(const HeadlessRenderer&) = delete;
    HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

    SdlRenderDevice& device() { return *device_; }
    // The renderer in use as SDL names it: "opengl" or "software".
    const std::string& rendererName() const { return name_; }
    // The pixels of the whole target as the last frame left them (or as the frame being drawn has
    // them so far), top row first.
    Image readPixels() const;
    // Writes the last frame as a PNG; false when it cannot be written.
    bool saveScreenshot(const std::filesystem::path& path) const;

private:
    bool startOpenGL(int width, int height);
    void startSoftware(int width, int height);

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string name_;
    std::unique_ptr<SdlRenderDevice> device_;
};

}  // namespace territory
