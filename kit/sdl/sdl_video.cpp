// The SDL backend's window: a resizable window of a whole multiple of the configured client
// size that fits the desktop, the picture shown the way that suits the machine (drawn straight
// into the window's pixels without a GPU, through a texture and a renderer with one), scaled by
// whole factors, and the fullscreen toggle.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "kit/sdl/sdl_front_end.h"
#include "kit/sdl/sdl_helpers.h"
#include "kit/sdl/sdl_parts.h"

namespace {

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
bool drawsIntoWindow = false;  // no renderer: the picture goes into the window's own pixels
int pictureWidth = 0;
int pictureHeight = 0;
int windowedWidth = 0;  // the window's size when it last went fullscreen
int windowedHeight = 0;
bool shown = false;  // the window opens hidden and shows with its first picture

void ShowWindowOnce() {
    if (shown) return;
    SDL_ShowWindow(window);
    shown = true;
}

// On a GPU the picture goes to a texture already in the window's own 8-bit channels.
bool FillTexture(const uint16_t* pixels, int width, int height) {
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &locked, &pitch) != 0) return false;
    DrawScaledPicture(pixels, width, height, static_cast<uint8_t*>(locked), width, height, pitch);
    SDL_UnlockTexture(texture);
    return true;
}

bool Fail(const char* what) {
    std::fprintf(stderr, "brumblox: cannot start: %s (%s)\n", what, SDL_GetError());
    CloseVideo();
    SDL_Quit();
    return false;
}

// Without a GPU device node, OpenGL here could only run on the processor (llvmpipe): that costs
// about 85 MB and half a second of start-up to show one small picture, which SDL's own software
// renderer shows just as well. A renderer the player asked SDL for by name is left alone.
bool OnlySoftwareOpenGl() {
    if (SDL_getenv("SDL_RENDER_DRIVER") != nullptr) return false;
    const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
    if (forced != nullptr && *forced != '\0' && std::strcmp(forced, "0") != 0) return true;
#ifdef __linux__
    std::error_code error;
    bool gpu = std::filesystem::exists("/dev/nvidia0", error);
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        gpu = gpu || entry.path().filename().string().rfind("render", 0) == 0 ||
              entry.path().filename().string().rfind("card", 0) == 0;
    return !gpu;
#else
    return false;
#endif
}

// An accelerated renderer that turned out to be drawn by the processor all the same.
bool RunsOnSoftwareOpenGl(SDL_Renderer* created) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(created, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const char* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    return name != nullptr && IsSoftwareOpenGlName(name);
}

// On a real GPU, the accelerated renderer with vsync; null without one.
SDL_Renderer* CreateAcceleratedRenderer() {
    if (OnlySoftwareOpenGl()) return nullptr;
    SDL_Renderer* created = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (created != nullptr && RunsOnSoftwareOpenGl(created)) {
        SDL_DestroyRenderer(created);
        created = nullptr;
    }
    return created;
}

bool IsXrgb8888(const SDL_PixelFormat* format) {
    return format->BytesPerPixel == 4 && format->Rmask == 0xFF0000 && format->Gmask == 0xFF00 &&
           format->Bmask == 0xFF;
}

// Without a GPU the picture is scaled straight into the window's pixels: SDL's software
// renderer would clear the window, copy the picture into a texture and stretch it from there,
// three passes where one does. A window whose pixels are not 32-bit XRGB takes that renderer,
// which draws into the same surface. SDL must not back that surface with OpenGL either way.
bool DrawIntoWindowPixels() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    return surface != nullptr && IsXrgb8888(surface->format);
}

// A renderer and the streaming texture the picture goes through.
bool OpenRenderer(SDL_Renderer* created, int width, int height) {
    renderer = created != nullptr ? created : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) return Fail("no renderer for the window");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");  // whole factors, sharp pixels
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
    if (texture == nullptr) return Fail("no texture for the picture");
    return true;
}

bool PresentThroughRenderer(const uint16_t* pixels, int width, int height) {
    if (!FillTexture(pixels, width, height)) return false;
    int outWidth = 0;
    int outHeight = 0;
    if (SDL_GetRendererOutputSize(renderer, &outWidth, &outHeight) != 0) return false;
    PictureRect place = PlacePicture(outWidth, outHeight, width, height);
    SDL_Rect target{place.x, place.y, place.width, place.height};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (SDL_RenderCopy(renderer, texture, nullptr, &target) != 0) return false;
    ShowWindowOnce();
    SDL_RenderPresent(renderer);
    return true;
}

// The window's surface is made anew after every change of size (showing a fullscreen window
// is one), so it is asked for each time, once the window shows.
bool PresentIntoWindow(const uint16_t* pixels, int width, int height) {
    ShowWindowOnce();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr || !IsXrgb8888(surface->format)) return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    DrawScaledPicture(pixels, width, height, static_cast<uint8_t*>(surface->pixels), surface->w,
                      surface->h, surface->pitch);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return SDL_UpdateWindowSurface(window) == 0;
}

// The window starts at the player's whole multiple of the picture, or else at the largest that
// fits the desktop's usable area with room to spare, centred on it.
int StartingScale(int width, int height) {
    if (PlayerSettingsInUse().scale > 0) return PlayerSettingsInUse().scale;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return WindowScale(usable.w, usable.h, width, height);
}

// SDL falls back to its off-screen driver when there is no display at all; a window nobody can
// see counts as no display, unless that driver was asked for by name (as tests do).
bool DisplayIsReal() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    bool invisible =
        SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !invisible || (asked != nullptr && SDL_strcasestr(asked, driver) != nullptr);
}

// Without a runtime directory there is no Wayland display to find, and libwayland would only
// add its own complaint to ours on stderr; SDL is then not asked to try it.
void SkipWaylandWithoutRuntimeDirectory() {
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr && SDL_getenv("XDG_RUNTIME_DIR") == nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,KMSDRM");
}

// The game reads keys and never text, so the compose table of the X input method goes unused; for
// a UTF-8 locale libX11 parses half a megabyte of it at every start (10 to 16 ms here, a tenth of
// the time to the first picture). An empty table is read instead, unless the player named one.
void SkipUnusedComposeTable() { SDL_setenv("XCOMPOSEFILE", "/dev/null", 0); }

}  // namespace

bool IsSoftwareOpenGlName(const std::string& rendererName) {
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (rendererName.find(software) != std::string::npos) return true;
    return false;
}

int WindowScale(int usableWidth, int usableHeight, int width, int height) {
    if (width <= 0 || height <= 0) return 1;
    int fitX = usableWidth * 9 / 10 / width;
    int fitY = usableHeight * 9 / 10 / height;
    int scale = fitX < fitY ? fitX : fitY;
    return scale < 1 ? 1 : scale;
}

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
    SkipUnusedComposeTable();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail("no display for the window");
    if (!DisplayIsReal()) {
        SDL_SetError("only the off-screen video driver is available");
        return Fail("no display for the window");
    }
    // Hidden until the first picture, so a game that refuses to start never flashes a black window.
    Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN |
        (config.windowed && !PlayerSettingsInUse().fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    const int scale = StartingScale(config.width, config.height);
    window =
        SDL_CreateWindow(config.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         config.width * scale, config.height * scale, flags);
    if (window == nullptr) return Fail("the window could not be created");
    windowedWidth = config.width * scale;  // what leaving fullscreen goes back to
    windowedHeight = config.height * scale;
    SDL_SetWindowMinimumSize(window, config.width, config.height);  // never a cropped picture
    WatchWindowInput(window);
    SetIconFromResource(window, config.iconResource);
    pictureWidth = config.width;
    pictureHeight = config.height;
    SDL_Renderer* accelerated = CreateAcceleratedRenderer();
    drawsIntoWindow = accelerated == nullptr && DrawIntoWindowPixels();
    return drawsIntoWindow || OpenRenderer(accelerated, config.width, config.height);
}

void CloseVideo() {
    ForgetWindowInput();
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    shown = false;
    drawsIntoWindow = false;
}

bool VideoOpen() { return drawsIntoWindow || texture != nullptr; }

// Borderless fullscreen on the desktop's own mode, and back to the window's size before it
// (which SDL leaves to the window manager, and a bare X server does not have one).
void ToggleFullscreen() {
    if (window == nullptr) return;
    if (!WindowFullscreen()) {
        SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowSize(window, windowedWidth, windowedHeight);
    }
    NoteFullscreen(WindowFullscreen());
}

bool WindowFullscreen() {
    return window != nullptr && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// A fullscreen window takes the new size when it leaves fullscreen.
void ResizeWindowTo(int scale) {
    if (window == nullptr) return;
    if (scale <= 0) scale = StartingScale(pictureWidth, pictureHeight);
    windowedWidth = pictureWidth * scale;
    windowedHeight = pictureHeight * scale;
    if (!WindowFullscreen()) SDL_SetWindowSize(window, windowedWidth, windowedHeight);
}

int BackendPresent(const uint16_t* pixels, int width, int height) {
    if (!VideoOpen() || pixels == nullptr) return -1;
    if (width != pictureWidth || height != pictureHeight) return -1;
    pixels = DecoratePicture(pixels, width, height);
    const bool presented = drawsIntoWindow ? PresentIntoWindow(pixels, width, height)
                                           : PresentThroughRenderer(pixels, width, height);
    return presented ? 0 : -1;
}
