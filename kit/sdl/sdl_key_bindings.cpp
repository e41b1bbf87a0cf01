// The keys the player plays with: for each key the game reads, the SDL scancodes that stand
// for it. The event pump's latch and the held state both read this one table, so a key read
// as held also has its taps seen, whichever key the player chose for it.
#include <SDL.h>

#include <algorithm>

#include "kit/kit.h"
#include "kit/sdl/sdl_helpers.h"

namespace {

struct Binding {
    int key;  // kit key code
    std::vector<int> scancodes;
};

// W, A, S and D walk like the arrow keys (by position, so ZQSD on a French keyboard).
std::vector<Binding> DefaultBindings() {
    return {
        {KeyUp, {SDL_SCANCODE_UP, SDL_SCANCODE_W}},
        {KeyDown, {SDL_SCANCODE_DOWN, SDL_SCANCODE_S}},
        {KeyLeft, {SDL_SCANCODE_LEFT, SDL_SCANCODE_A}},
        {KeyRight, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D}},
        {KeySpace, {SDL_SCANCODE_SPACE}},
        {KeyEnter, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}},
    };
}

std::vector<Binding> bindings = DefaultBindings();

Binding* BindingOf(int key) {
    for (Binding& binding : bindings)
        if (binding.key == key) return &binding;
    return nullptr;
}

}  // namespace

bool BindKey(int key, const std::vector<int>& scancodes) {
    Binding* binding = BindingOf(key);
    if (binding == nullptr) return false;
    binding->scancodes = scancodes;
    return true;
}

void UseDefaultKeyBindings() { bindings = DefaultBindings(); }

bool IsBoundKey(int key) { return BindingOf(key) != nullptr; }

const std::vector<int>& ScancodesForKey(int key) {
    static const std::vector<int> none;
    const Binding* binding = BindingOf(key);
    return binding != nullptr ? binding->scancodes : none;
}

// A key pressed reaches the game as every key it is bound to; a key bound to none keeps its
// own code, unless that code is one of the bound keys, which only their bindings press.
std::vector<int> KitKeysForScancode(int scancode) {
    std::vector<int> keys;
    for (const Binding& binding : bindings)
        if (std::ranges::find(binding.scancodes, scancode) != binding.scancodes.end())
            keys.push_back(binding.key);
    const int own = DirectInputKeyForScancode(scancode);
    if (keys.empty() && own != 0 && !IsBoundKey(own)) keys.push_back(own);
    return keys;
}
