// The shell tests' stand-in assets and headless game run.
#include "tests/shell/shell_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "game/game_state.h"
#include "tests/kit/sound_files.h"
#include "tools/replay/replay_report.h"

namespace {

const char* const kPictures[] = {
    "help_page1.png", "help_page2.png", "help_page3.png",  "help_page4.png",  "help_page5.png",
    "title_bg2.png",  "title_bg3.png",  "cursor.png",      "simple_help.png", "title_graph3.png",
    "Field2.png",     "S_num.png",      "game_design.png", "chara3.png",      "Block3.png"};
const char* const kSounds[] = {"Suction.wav", "Landing.wav", "puti.wav", "select2.wav",
                               "select.wav",  "clear.wav",   "bonus.wav"};
const char* const kSongs[] = {"bgm1.mid", "bgm2.mid", "bgm3.mid"};

// Every pixel gets the same 16-bit value; only the size of the picture varies.
void WritePicture(const std::string& path, int width, int height) {
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height, 0x8410);
    SavePictureAsPng(path, pixels.data(), width, height);
}

void WriteAssets(const std::filesystem::path& root) {
    for (const char* folder : {"graphic", "sound", "bgm"})
        std::filesystem::create_directory(root / folder);
    for (const char* name : kPictures) WritePicture((root / "graphic" / name).string(), 8, 8);
    WritePicture((root / "graphic" / "Num2.png").string(), 26 * 12, 26);
    // 100000 microseconds at 8000 samples a second gives 800 samples. Multiplying before dividing
    // keeps the integer result exact.
    const uint32_t samples = static_cast<uint32_t>(kStandInSoundMicros * 8000 / 1000000);
    for (const char* name : kSounds) WriteBytes((root / "sound" / name).string(), MakeWav(samples));
    for (const char* name : kSongs) WriteBytes((root / "bgm" / name).string(), MakeMidi());
}

}  // namespace

AssetDirectory::AssetDirectory(bool assets) {
    char pattern[] = "/tmp/brumblox-shell-XXXXXX";
    // mkdtemp writes the final name over the X's, so the pattern is a writable array. On failure
    // path_ stays empty, which Start() checks.
    if (mkdtemp(pattern) == nullptr) return;
    path_ = pattern;
    if (assets) WriteAssets(path_);
}

LinkedGameDirectory::LinkedGameDirectory(const char* prefix) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    path_ = mkdtemp(pattern.data());
    for (const fs::directory_entry& entry : fs::directory_iterator(BRUMBLOX_GAME_DIR)) {
        const std::string name = entry.path().filename().string();
        // Names that begin with hs are the score tables; leaving them out starts the tests without
        // earlier scores.
        if (name.rfind("hs", 0) != 0) fs::create_symlink(entry.path(), path_ / name);
    }
}

// remove_all deletes the symbolic links themselves and does not follow them, so the built game's
// files stay.
LinkedGameDirectory::~LinkedGameDirectory() { std::filesystem::remove_all(path_); }

AssetDirectory::~AssetDirectory() {
    std::error_code error;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
}

void ShellTest::Start(const HeadlessSetup& setup, bool assets) {
    directory_ = std::make_unique<AssetDirectory>(assets);
    ASSERT_FALSE(directory_->Path().empty());
    run_ = std::make_unique<HeadlessGame>(setup, directory_->Path());
}

void ShellTest::StartIn(int32_t scene, const std::vector<HeadlessKeySpan>& keys) {
    HeadlessSetup setup;
    setup.keys = keys;
    Start(setup);
    // Set after Start(), because the start-up chooses the title scene itself and would overwrite
    // it.
    game.scene = scene;
}

std::vector<std::string> ShellTest::TraceLines() const {
    // The game record is passed along so that sound handles can be turned into field names.
    std::istringstream text(FormatCallTrace(HeadlessCalls(), game));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

void ShellTest::TearDown() {
    // run_ is null if Start() stopped at its assertion. The game goes before the directory it
    // works in.
    if (run_) run_->Finish();
    run_.reset();
    directory_.reset();
}
