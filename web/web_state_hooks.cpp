// What the page's tests read and set of the game's state, by the field names the replay tool
// uses: the scene, the character's cell, the countdown; and how many passes a frame runs, so
// that a whole game fits a test's time. Only a page a test has marked (self.brumbloxTest) may
// use them; on a player's page they read -1 and set nothing, and a frame runs one pass.
#include <emscripten.h>

#include <cstring>

#include "game/game_state.h"
#include "game/game_state_fields.h"
#include "web/web_state_hooks.h"

namespace {

EM_JS(int, PageUnderTest, (), { return self.brumbloxTest ? 1 : 0; });
EM_JS(int, PassesAsked, (), { return self.brumbloxTest.passesPerFrame | 0; });

int32_t* FieldEntry(const char* name) {
    if (PageUnderTest() == 0) return nullptr;
    for (const GameStateField& field : kGameStateFields)
        if (std::strcmp(field.name, name) == 0)
            return reinterpret_cast<int32_t*>(reinterpret_cast<char*>(&game) + field.offset);
    return nullptr;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int WebStateField(const char* name) {
    const int32_t* entry = FieldEntry(name);
    return entry != nullptr ? *entry : -1;
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebSetStateField(const char* name, int value) {
    if (int32_t* entry = FieldEntry(name)) *entry = value;
}

int PassesPerFrame() {
    if (PageUnderTest() == 0) return 1;
    const int asked = PassesAsked();
    return asked < 1 ? 1 : (asked > 100 ? 100 : asked);
}
