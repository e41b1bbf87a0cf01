// The play test fixture: fake assets in a working directory of their own, the headless game
// started on them and put into play, and readers of the back buffer.
#include "tests/play/play_test.h"

#include <unistd.h>

#include <filesystem>
#include <utility>

#include "kit/back_buffer.h"
#include "tests/play/test_files.h"

namespace {

// Writes small sheets and sounds to disk, starts the headless game on them and lets a test set up
// the global game state, then read what was drawn and played. StartPlay has to come first: it
// creates the run that RunPasses steps and marks the end of the call log so far, from which
// TimesPlayed and MusicCalls count. The placing helpers write straight into game, so a test calls
// them after StartPlay and before the pass or update it checks. The screen readers share PixelAt,
// which turns a 16-bit pixel into the 0xRRGGBB form of the colour constants.
constexpr uint32_t KeyGreen = 0x00FF00;
constexpr uint32_t Black = 0x000000;

// A strip of cells whose top rows light cell + 1 pixels, for the digit and glyph strips.
TestPicture DigitStrip(int cells, int size) {
    TestPicture strip = MakePicture(cells * size, size, Black);
    // In the 13-pixel strip the twelfth cell lights 12 pixels, so one black pixel still separates
    // it from whatever is drawn next to it and LitRun stops there.
    for (int cell = 0; cell < cells; ++cell) FillRect(strip, cell * size, 0, cell + 1, 1, White);
    return strip;
}

TestPicture BlockSheet() {
    TestPicture sheet = MakePicture(180, 40, KeyGreen);
    // Kind k fills the 30 pixels from 30 * (k - 1): kind 1 starts at 0 and kind 5 at 120, which
    // leaves 150 for the shadow. Kind 0 is the empty cell and has no picture.
    for (int kind = 1; kind <= 5; ++kind)
        FillRect(sheet, 30 * (kind - 1), 0, 30, 40, BlockColour[kind]);
    FillRect(sheet, 150, 0, 30, 40, ShadowColour);
    return sheet;
}

TestPicture CharacterSheet() {
    TestPicture sheet = MakePicture(270, 160, KeyGreen);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 9; ++column) {
            FillRect(sheet, 30 * column, 40 * row, 30, 40, CharacterColour(column, row));
        }
    }
    return sheet;
}

TestPicture DesignSheet() {
    TestPicture sheet = MakePicture(240, 476, KeyGreen);
    // These rectangles do not overlap, so the order of the fills does not matter. They must stay
    // inside 240 by 476, as FillRect does not clip; the last one ends exactly at row 476.
    FillRect(sheet, 0, 54, 81, 27, ScoreLabelColour);
    FillRect(sheet, 0, 81, 80, 27, TimerLabelColour);
    FillRect(sheet, 99, 57, 15, 25, White);
    FillRect(sheet, 0, 108, 134, 27, White);
    FillRect(sheet, 0, 135, 88, 27, DiscardColour);
    FillRect(sheet, 158, 54, 77, 57, CrushedColour);
    FillRect(sheet, 0, 397, 137, 79, TimeUpColour);
    return sheet;
}

TestPicture TitleSheet() {
    TestPicture sheet = MakePicture(140, 162, KeyGreen);
    FillRect(sheet, 0, 133, 140, 29, HeaderColour);
    return sheet;
}

// Test processes may run side by side and write the same files: each writes a file of its
// own and renames it into place, so a reader never sees half a file.
template <class Write>
void WriteInPlace(const std::filesystem::path& path, Write write) {
    std::filesystem::path own = path;
    // The process id keeps the names of parallel processes apart, and staying in the same
    // directory keeps the rename within one file system, where it replaces the target in one step.
    own += "." + std::to_string(getpid());
    // A failed write ends only this function: the rename is skipped and the test is marked as
    // failed, but the caller carries on with its next file.
    ASSERT_TRUE(write(own.string()));
    std::filesystem::rename(own, path);
}

// Written once per test process, under the test binary's build directory.
std::string FakeGameDir() {
    static std::string dir;
    // The path is stored only after the last file is written, so a non-empty one means the assets
    // are there.
    if (!dir.empty()) return dir;
    std::filesystem::path root = std::filesystem::path(BRUMBLOX_BINARY_DIR) / "play_test_game";
    std::filesystem::path graphic = root / "graphic";
    std::filesystem::create_directories(graphic);
    std::filesystem::create_directories(root / "sound");
    const std::pair<const char*, TestPicture> pictures[] = {
        {"Field2.png", MakePicture(360, 360, FieldColour)},
        {"title_graph3.png", TitleSheet()},
        {"Block3.png", BlockSheet()},
        {"chara3.png", CharacterSheet()},
        {"game_design.png", DesignSheet()},
        {"S_num.png", DigitStrip(12, 13)},
        {"Num2.png", DigitStrip(12, 26)}};
    for (const auto& [name, picture] : pictures) {
        WriteInPlace(graphic / name,
                     [&](const std::string& path) { return WritePng(path, picture); });
    }
    for (const char* name : {"Suction", "Landing", "puti", "select2", "select", "clear", "bonus"}) {
        WriteInPlace(root / "sound" / (std::string(name) + ".wav"),
                     [](const std::string& path) { return WriteWav(path, 200); });
    }
    dir = root.string();
    return dir;
}

uint32_t Widen(uint16_t pixel) {
    // Takes the pixel as 5 bits red, 6 green, 5 blue and moves each to the top of its byte. 0xFFFF
    // gives 31, 63, 31 and so 0xF8FCF8, which is why White has that value and not 0xFFFFFF.
    uint32_t r = (pixel >> 11) & 0x1F, g = (pixel >> 5) & 0x3F, b = pixel & 0x1F;
    return (r << 19) | (g << 10) | (b << 3);
}

}  // namespace

uint32_t CharacterColour(int column, int facingRow) {
    // Red and blue are multiples of 8 and green is a multiple of 4, so 16 bits lose nothing. The
    // largest, column 8 with row 3, is 0xC8E088; a column above 10 or a row above 3 would overflow
    // its byte.
    return uint32_t(8 + 24 * column) << 16 | uint32_t(32 + 64 * facingRow) << 8 | 0x88;
}

void PlayTest::TearDown() { run_.reset(); }

void PlayTest::StartPlay(std::vector<HeadlessKeySpan> keys) {
    HeadlessSetup setup;
    // A fixed seed keeps runs repeatable.
    setup.seed = 7;
    setup.keys = std::move(keys);
    run_ = std::make_unique<HeadlessGame>(setup, FakeGameDir());
    ASSERT_TRUE(run_->Running());
    // Setting the scene by hand skips the title and the briefing, so key spans count from the
    // first pass of play.
    game.scene = ScenePlay;
    // Taken last, so that sounds and music from the start-up are left out of the counts.
    callsAtStart_ = HeadlessCalls().size();
}

// Fails the test if the game stops before it has run the passes asked for.
void PlayTest::RunPasses(int32_t passes) { ASSERT_EQ(run_->Step(passes), passes); }

void PlayTest::FillWithSteel(std::initializer_list<int32_t> openCells) {
    for (int32_t cell = 0; cell < CellCount; ++cell) PlaceBlock(cell, 5, PhaseResting);
    // Opened after the fill, because PlaceBlock overwrites the cell's whole state.
    for (int32_t cell : openCells) PlaceBlock(cell, 0, PhaseFalling);
}

// The kind indexes hitPoints and must be 0 to 5. Kind 0 empties the cell: it has no hit points, is
// fully transparent and has the falling phase whatever phase is passed.
void PlayTest::PlaceBlock(int32_t cell, int32_t kind, int32_t phase) {
    static const int32_t hitPoints[6] = {0, 1, 2, 4, 6, 10};
    int32_t row = cell / 10;
    game.cellKind[cell] = kind;
    game.cellHp[cell] = hitPoints[kind];
    game.cellPhase[cell] = kind == 0 ? PhaseFalling : phase;
    // A resting block sits at its row, so cell 64 gets y 180 and fall 74. With another phase it
    // starts 360 pixels higher, at -180, with fall 0; a test that needs a block further into its
    // fall sets cellFall afterwards.
    game.cellY[cell] = phase == PhaseResting ? 30 * row : 30 * row - 360;
    game.cellFall[cell] = phase == PhaseResting ? 74 : 0;
    game.cellAlpha[cell] = kind == 0 ? 0 : 255;
    game.cellMelt[cell] = 0;
}

void PlayTest::EmptyField() {
    for (int32_t cell = 0; cell < CellCount; ++cell) PlaceBlock(cell, 0, PhaseFalling);
}

void PlayTest::PutCharacterAt(int32_t column, int32_t row) {
    game.playerCol = column;
    game.playerRow = row;
    // Column 4, row 5 gives (150, 170). A step already under way is not cancelled, since the move
    // fields are left alone.
    game.playerX = 30 + 30 * column;
    game.playerY = 20 + 30 * row;
}

int32_t PlayTest::TimesPlayed(int32_t sound) const {
    int32_t times = 0;
    const std::vector<HeadlessCall>& calls = HeadlessCalls();
    for (size_t i = callsAtStart_; i < calls.size(); ++i) {
        if (calls[i].kind == HeadlessCallKind::PlaySound && calls[i].sound == sound) ++times;
    }
    return times;
}

std::vector<std::string> PlayTest::MusicCalls() const {
    std::vector<std::string> music;
    const std::vector<HeadlessCall>& calls = HeadlessCalls();
    for (size_t i = callsAtStart_; i < calls.size(); ++i) {
        if (calls[i].kind == HeadlessCallKind::HaltMusic) music.push_back("halt");
        if (calls[i].kind == HeadlessCallKind::StartMusic)
            music.push_back("start " + calls[i].path);
    }
    return music;
}

uint32_t PixelAt(int32_t x, int32_t y) {
    // There is no bounds check, so x and y must lie inside the back buffer.
    return Widen(BackBufferPixels()[size_t(y) * BackBufferWidth() + x]);
}

bool SameColour(uint32_t a, uint32_t b) {
    for (int shift = 0; shift <= 16; shift += 8) {
        // Channels are compared as signed numbers, since an unsigned difference would wrap when b
        // is larger. 0xFFFFFF matches 0xF8FCF8 with differences of 7, 3 and 7.
        int difference = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (difference > 12 || difference < -12) return false;
    }
    return true;
}

void ClearScreen() { ClearBackBuffer(); }

int32_t LitRun(int32_t x, int32_t y) {
    int32_t run = 0;
    while (x + run < BackBufferWidth()) {
        uint32_t pixel = PixelAt(x + run, y);
        // One channel above 40 is enough. FieldColour counts as lit too, its blue being 48, so a
        // run has to be measured against black.
        bool lit = ((pixel >> 16) & 0xFF) > 40 || ((pixel >> 8) & 0xFF) > 40 || (pixel & 0xFF) > 40;
        if (!lit) break;
        ++run;
    }
    return run;
}
