// A gamepad for the real-window tests, which cannot reach a pad from outside the program: with
// BRUMBLOX_TEST_PAD naming a pipe, the kit plugs in one of SDL's virtual game controllers and,
// before each event pump, sets its buttons and stick from the whole lines written into the pipe
// since: "press a", "release a" (SDL's button names: a b x y back start dpup dpdown dpleft
// dpright) and "stick X Y" (the left stick, each -32768..32767). Everything after that is the
// real path: SDL reports the controller, the kit maps it to the game's keys. Without the
// variable none of this runs.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/sdl/sdl_parts.h"

namespace {

int pipeFd = -1;
SDL_Joystick* testPad = nullptr;
std::string pending;  // bytes of a line not yet ended

void Apply(const std::string& line) {
    char word[16] = {};
    char name[32] = {};
    int x = 0;
    int y = 0;
    if (std::sscanf(line.c_str(), "stick %d %d", &x, &y) == 2) {
        SDL_JoystickSetVirtualAxis(testPad, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
        SDL_JoystickSetVirtualAxis(testPad, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
        return;
    }
    if (std::sscanf(line.c_str(), "%15s %31s", word, name) != 2) return;
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name);
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return;
    SDL_JoystickSetVirtualButton(testPad, button, std::string(word) == "press" ? 1 : 0);
}

}  // namespace

void AttachTestPad() {
    const char* path = std::getenv("BRUMBLOX_TEST_PAD");
    if (path == nullptr || testPad != nullptr) return;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Brumblox test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    testPad = device < 0 ? nullptr : SDL_JoystickOpen(device);
    pipeFd = open(path, O_RDONLY | O_NONBLOCK);
    if (testPad == nullptr || pipeFd < 0)
        std::fprintf(stderr, "brumblox: the test pad on %s cannot be set up\n", path);
}

void FeedTestPad() {
    if (testPad == nullptr || pipeFd < 0) return;
    char bytes[256];
    ssize_t got;
    while ((got = read(pipeFd, bytes, sizeof bytes)) > 0) pending.append(bytes, got);
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
        Apply(pending.substr(0, end));
}

void DetachTestPad() {
    if (pipeFd >= 0) close(pipeFd);
    pipeFd = -1;
    if (testPad != nullptr) SDL_JoystickClose(testPad);
    testPad = nullptr;
    pending.clear();
}
