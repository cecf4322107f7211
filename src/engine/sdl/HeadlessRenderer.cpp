#include "engine/sdl/HeadlessRenderer.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/sdl/Png.h"

namespace territory {
namespace {

int renderDriverIndex(const char* name) {
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, name) == 0) return i;
    }
    return -1;
}

// Starts SDL video for a headless run. Without a driver chosen by the environment the offscreen driver
// is asked for, so that a headless run never opens a window on a desktop that happens to be there; a
// driver chosen by the environment (SDL_VIDEODRIVER) is respected, and video that the process already
// started is used as it is.
bool startVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool choose = chosen == nullptr || *chosen == '\0';
    if (choose) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // The hint is read only when video starts; left set, it would also keep a later window offscreen.
    if (choose) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return started;
}

}  // namespace

HeadlessRenderer::HeadlessRenderer(int width, int height, Prefer prefer) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("A headless renderer needs a positive size");
    if (prefer == Prefer::OpenGL && !startOpenGL(width, height)) {
        Log::info(std::string("Headless drawing falls back to the software renderer: ") + SDL_GetError());
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);  // the software renderer needs no video
        videoStarted_ = false;
    }
    if (!renderer_) startSoftware(width, height);
    device_ = std::make_unique<SdlRenderDevice>(renderer_, SdlRenderDevice::FrameEnd::Keep);
}

HeadlessRenderer::~HeadlessRenderer() {
    device_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool HeadlessRenderer::startOpenGL(int width, int height) {
    if (!startVideo()) return false;
    videoStarted_ = true;
    const int driver = renderDriverIndex("opengl");
    if (driver < 0) {
        SDL_SetError("the opengl renderer is not built into this SDL");
        return false;
    }
    window_ = SDL_CreateWindow("Territory", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window_) return false;
    // Naming a driver turns SDL's command batching off by default; we never call GL behind its back.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    renderer_ = SDL_CreateRenderer(window_, driver, SDL_RENDERER_ACCELERATED);
    int w = 0;
    int h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w == width && h == height) {
        name_ = "opengl";
        return true;
    }
    if (renderer_) {
        SDL_SetError("the opengl renderer draws %dx%d instead of %dx%d", w, h, width, height);
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
}

void HeadlessRenderer::startSoftware(int width, int height) {
    // RGBA bytes in memory, the layout of Image, so reading a frame back is a plain copy.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) throw std::runtime_error(std::string("No headless renderer could start: ") + SDL_GetError());
    name_ = "software";
}

Image HeadlessRenderer::readPixels() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Image image(w, h);
    // SDL reads within the viewport; the whole target is wanted, bars included, so it is widened
    // for the read and put back, in case a frame is still being drawn.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderSetViewport(renderer_, nullptr);
    const int result = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4);
    SDL_RenderSetViewport(renderer_, &viewport);
    if (result != 0) {
        Log::warn(std::string("The frame could not be read back: ") + SDL_GetError());
        return {};
    }
    return image;
}

bool HeadlessRenderer::saveScreenshot(const std::filesystem::path& path) const {
    const Image frame = readPixels();
    return !frame.empty() && savePng(frame, path);
}

}  // namespace territory
