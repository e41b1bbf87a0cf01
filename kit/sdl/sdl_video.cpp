// The SDL backend's window: a resizable window of the configured client size, a renderer with
// vsync, an RGB565 streaming texture, whole-factor scaling and the fullscreen toggle.
#include <cstdio>

#include "kit/sdl/sdl_helpers.h"
#include "kit/sdl/sdl_parts.h"

namespace {

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
int textureWidth = 0;
int textureHeight = 0;
int windowedWidth = 0;   // the window's size when it last went fullscreen
int windowedHeight = 0;
bool shown = false;  // the window opens hidden and shows with its first picture

bool Fail(const char* what) {
    std::fprintf(stderr, "brumblox: cannot start: %s (%s)\n", what, SDL_GetError());
    CloseVideo();
    SDL_Quit();
    return false;
}

SDL_Renderer* CreateRenderer() {
    SDL_Renderer* created = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (created == nullptr) created = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return created;
}

// SDL falls back to its off-screen driver when there is no display at all; a window nobody can
// see counts as no display, unless that driver was asked for by name (as tests do).
bool DisplayIsReal() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    bool invisible = SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !invisible || (asked != nullptr && SDL_strcasestr(asked, driver) != nullptr);
}

// Without a runtime directory there is no Wayland display to find, and libwayland would only
// add its own complaint to ours on stderr; SDL is then not asked to try it.
void SkipWaylandWithoutRuntimeDirectory() {
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && SDL_getenv("XDG_RUNTIME_DIR") == nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
}

}  // namespace

PictureRect PlacePicture(int outWidth, int outHeight, int width, int height) {
    int factor = 1;
    if (width > 0 && height > 0) {
        int fitX = outWidth / width;
        int fitY = outHeight / height;
        factor = fitX < fitY ? fitX : fitY;
        if (factor < 1) factor = 1;
    }
    return {(outWidth - width * factor) / 2, (outHeight - height * factor) / 2, width * factor,
            height * factor};
}

bool OpenVideo(const BackendConfig& config) {
    SkipWaylandWithoutRuntimeDirectory();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail("no display for the window");
    if (!DisplayIsReal()) {
        SDL_SetError("only the off-screen video driver is available");
        return Fail("no display for the window");
    }
    // Hidden until the first picture, so a game that refuses to start never flashes a black window.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN |
                   (config.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    window = SDL_CreateWindow(config.caption.c_str(), SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
    if (window == nullptr) return Fail("the window could not be created");
    SetIconFromResource(window, config.iconResource);
    renderer = CreateRenderer();
    if (renderer == nullptr) return Fail("no renderer for the window");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");  // whole factors, sharp pixels
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                config.width, config.height);
    if (texture == nullptr) return Fail("no texture for the picture");
    textureWidth = config.width;
    textureHeight = config.height;
    return true;
}

void CloseVideo() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    shown = false;
}

bool VideoOpen() { return texture != nullptr; }

// Borderless fullscreen on the desktop's own mode, and back to the window's size before it
// (which SDL leaves to the window manager, and a bare X server does not have one).
void ToggleFullscreen() {
    if (window == nullptr) return;
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
        SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, windowedWidth, windowedHeight);
    }
}

int BackendPresent(const uint16_t* pixels, int width, int height) {
    if (!VideoOpen() || pixels == nullptr) return -1;
    if (width != textureWidth || height != textureHeight) return -1;
    pixels = DecoratePicture(pixels, width, height);
    if (SDL_UpdateTexture(texture, nullptr, pixels, width * 2) != 0) return -1;
    int outWidth = 0;
    int outHeight = 0;
    if (SDL_GetRendererOutputSize(renderer, &outWidth, &outHeight) != 0) return -1;
    PictureRect place = PlacePicture(outWidth, outHeight, width, height);
    SDL_Rect target{place.x, place.y, place.width, place.height};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (SDL_RenderCopy(renderer, texture, nullptr, &target) != 0) return -1;
    if (!shown) {
        SDL_ShowWindow(window);
        shown = true;
    }
    SDL_RenderPresent(renderer);
    return 0;
}
