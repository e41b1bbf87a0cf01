// What the screen tests share: a scratch working directory, and a headless kit started without
// assets under a fresh game state with stand-in handles; frames run through the main loop.
#include "tests/screens/screen_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/reset_game.h"
#include "kit/kit.h"
#include "tools/replay/headless_game.h"

namespace {

// Stand-in sound handles: not live, so nothing sounds, but each call is recorded by handle.
struct NamedSound {
    // A pointer to member, so that Start can fill the fields of the game state in a loop over the
    // table.
    int32_t GameState::*field;
    int32_t handle;
    const char* name;
};
// The table is read in both directions: Start writes each handle into its field, and SoundName
// turns a recorded handle back into the name. The handles must therefore differ from one another.
constexpr NamedSound Sounds[] = {
    {&GameState::sndSuction, 901, "sndSuction"}, {&GameState::sndLanding, 902, "sndLanding"},
    {&GameState::sndPuti, 903, "sndPuti"},       {&GameState::sndSelect2, 904, "sndSelect2"},
    {&GameState::sndSelect, 905, "sndSelect"},   {&GameState::sndClear, 906, "sndClear"},
    {&GameState::sndBonus, 907, "sndBonus"},
};

std::string SoundName(int32_t handle) {
    for (const NamedSound& sound : Sounds) {
        if (sound.handle == handle) return sound.name;
    }
    // A handle outside the table still gives a readable line, such as "sound12", so an unexpected
    // sound shows up in the failed comparison.
    return "sound" + std::to_string(handle);
}

// Builds the text that the tests compare literally, so a change of wording or spacing here breaks
// their expected lists.
std::string CallLine(const HeadlessCall& call) {
    std::string pass = std::to_string(call.pass) + " ";
    switch (call.kind) {
        case HeadlessCallKind::PlaySound: return pass + "PlaySound " + SoundName(call.sound);
        case HeadlessCallKind::StartMusic: return pass + "StartMusic " + call.path;
        case HeadlessCallKind::HaltMusic: return pass + "HaltMusic";
    }
    // Reached only by a kind that has no case above.
    return pass + "?";
}

}  // namespace

ScratchDirectory::ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "screens-XXXXXX").string();
    // mkdtemp creates the directory and writes the chosen name over the X characters, which is why
    // it gets the string's own writable buffer.
    path = mkdtemp(pattern.data());
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    // The overload with an error code does not throw for a failed removal, which matters inside a
    // destructor.
    std::filesystem::remove_all(path, ignored);
}

std::vector<std::string> ScratchDirectory::Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator promises no order, so sorting makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Truncation drops the old contents, so a shorter write leaves no tail of a longer file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> TableBytes(int32_t first, int32_t second, int32_t third) {
    std::vector<uint8_t> bytes;
    for (int32_t value : {first, second, third}) {
        for (int shift = 0; shift < 32; shift += 8) {
            // The cast to uint8_t keeps the lowest eight bits after each shift, so 258 becomes the
            // bytes 2, 1, 0, 0. Three values give 12 bytes.
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
        }
    }
    return bytes;
}

// Both ends belong to the span: Hold(1, 1, keys) holds the keys for frame 1 alone.
HeadlessKeySpan Hold(int32_t from, int32_t to, std::vector<int32_t> keys) {
    HeadlessKeySpan span;
    span.from = from;
    span.to = to;
    span.keys = std::move(keys);
    return span;
}

void ScreenTest::SetUp() {
    previousDirectory = std::filesystem::current_path().string();
    // Relative paths used during a test now resolve inside the scratch directory.
    std::filesystem::current_path(scratch.path);
}

void ScreenTest::TearDown() {
    // The kit shuts down while the scratch directory is still current. The old directory comes
    // back next, before the scratch member's destructor deletes the one being left.
    PlatformShutdown();
    std::filesystem::current_path(previousDirectory);
}

void ScreenTest::Start(Scene scene, const std::vector<HeadlessKeySpan>& keys,
                       const std::vector<HeadlessKeyTap>& taps) {
    HeadlessSetup setup;
    setup.keys = keys;
    setup.taps = taps;
    HeadlessConfigure(setup);
    SetScreenSize(360, 360, 16, 60);
    // On failure the assertion returns from Start, before the game state is touched.
    ASSERT_EQ(PlatformStart(), 0);
    game = GameState{};
    game.scene = scene;
    ResetGame();
    // The handles go in last, after the assignment of a fresh state and after ResetGame, so
    // neither can overwrite them.
    for (const NamedSound& sound : Sounds) game.*sound.field = sound.handle;
}

int32_t ScreenTest::RunFrames(int32_t count) {
    int32_t ran = 0;
    while (ran < count && RunHeadlessPass()) ++ran;
    // A result below count means that the loop ended early; the pass that ended it is not counted.
    return ran;
}

std::vector<std::string> ScreenTest::Calls(int32_t from, int32_t to) const {
    std::vector<std::string> lines;
    for (const HeadlessCall& call : HeadlessCalls()) {
        // Both ends are included, and the lines keep the order in which the calls were recorded.
        if (call.pass >= from && call.pass <= to) lines.push_back(CallLine(call));
    }
    return lines;
}
