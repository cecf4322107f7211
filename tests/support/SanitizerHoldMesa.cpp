// Keeps Mesa loaded for the whole run of a test program of the sanitizer build that draws with
// OpenGL, so the leak checker judges our code and not the graphics library's start-up.

#include <dlfcn.h>

#include <filesystem>

namespace {

// The headless renderer's OpenGL runs on Mesa, which SDL loads with the first GL window and unloads
// with the last. Mesa keeps a few allocations for the life of the process, referenced only from its
// own globals; once it is unloaded the leak checker cannot see those references and reports Mesa's
// start-up as leaked (strdup and calloc in an "unknown module" under SDL_CreateWindow and the GL
// context). Holding Mesa's EGL library and its software driver (llvmpipe, dri/swrast_dri.so next to
// it) loaded until exit keeps them reachable, so leak checks stay on for our own code. Nothing
// happens where Mesa is not installed.
bool holdMesaLoaded() {
    void* egl = dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
    if (!egl) return false;
    Dl_info info{};
    void* entry = dlsym(egl, "__egl_Main");
    if (!entry || !dladdr(entry, &info) || !info.dli_fname) return false;
    const std::filesystem::path driver = std::filesystem::path(info.dli_fname).parent_path() / "dri" / "swrast_dri.so";
    return dlopen(driver.c_str(), RTLD_NOW | RTLD_NODELETE) != nullptr;
}

[[maybe_unused]] const bool mesaHeld = holdMesaLoaded();

}  // namespace
