// Assets that cannot be loaded: every file kind a path can be, as a loose file and as the
// archive in front of it, over pictures, strips, sounds and songs. Each load fails without
// hanging and says once on stderr which file and why.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/whole_file.h"
#include "tests/kit/sound_fixture.h"
#include "tests/support/case_name.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Head(const fs::path& file, size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    if (bytes.size() > count) bytes.resize(count);
    return bytes;
}

std::vector<uint8_t> CountingBytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return bytes;
}

struct AssetKind {
    const char* name;
    const char* folder;
    const char* extension;
    const char* sample;  // a real asset of the kind, under assets/
    std::function<int32_t(const std::string& path)> load;
};

const AssetKind kAssetKinds[] = {
    {"Picture", "graphic", "png", "graphic/cursor.png",
     [](const std::string& path) { return LoadImageFile(path.c_str()); }},
    {"Strip", "graphic", "png", "graphic/Num2.png",
     [](const std::string& path) {
         int32_t handles[12] = {};
         return LoadImageStrip(path.c_str(), 12, 12, 1, 26, 26, handles);
     }},
    {"Sound", "sound", "wav", "sound/select2.wav",
     [](const std::string& path) { return LoadSoundFile(path.c_str(), 3); }},
    {"Song", "bgm", "mid", "bgm/bgm3.mid",
     [](const std::string& path) { return StartMusic(path.c_str(), 3); }},
};

// Makes the path one kind of file; sample is a real file of the same sort to cut short.
struct FileKind {
    const char* name;
    const char* reason;         // the reason a loose file of the kind is refused with
    const char* archiveReason;  // the same for the archive in front of the folder
    std::function<void(const fs::path& path, const fs::path& sample)> make;
};

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

constexpr const char* kNoArchive = "wrong archive key or not an archive";

const FileKind kFileKinds[] = {
    {"Missing", "not found", "not found", [](const fs::path&, const fs::path&) {}},
    {"Empty", "empty", kNoArchive,
     [](const fs::path& path, const fs::path&) { WriteFile(path, {}); }},
    {"Directory", "not a regular file", "not a regular file",
     [](const fs::path& path, const fs::path&) { fs::create_directory(path); }},
    {"Fifo", "not a regular file", "not a regular file",
     [](const fs::path& path, const fs::path&) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
    {"SymlinkLoop", "not a regular file", "not a regular file",
     [](const fs::path& path, const fs::path&) { fs::create_symlink(path.filename(), path); }},
    // A large archive is no fault; this one is a real archive's head, without the entry.
    {"TooLarge", "too large", "not found",
     [](const fs::path& path, const fs::path& sample) {
         WriteFile(path, Head(sample, 1 << 20));
         fs::resize_file(path, kMaxAssetBytes + 1);  // sparse: no disk is used
     }},
    {"Garbage", "cannot be decoded", kNoArchive,
     [](const fs::path& path, const fs::path&) { WriteFile(path, CountingBytes(300)); }},
    {"Truncated", "cannot be decoded", kNoArchive,
     [](const fs::path& path, const fs::path& sample) { WriteFile(path, Head(sample, 24)); }},
};

struct Case {
    const AssetKind* asset;
    const FileKind* file;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.asset->name << " " << c.file->name; }
void PrintTo(const AssetKind& asset, std::ostream* out) { *out << asset.name; }

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const AssetKind& asset : kAssetKinds)
        for (const FileKind& file : kFileKinds) cases.push_back({&asset, &file});
    return cases;
}

std::string KindAndFileName(const testing::TestParamInfo<Case>& info) {
    return std::string(info.param.asset->name) + "_" + info.param.file->name;
}

const fs::path kAssets = fs::path(BRUMBLOX_SOURCE_DIR) / "assets";

// The started kit with the game's archive settings.
class AssetLoadTest : public StartedKit {
protected:
    void SetUp() override {
        StartedKit::SetUp();
        SetArchiveExtension("dfs");
        SetArchiveKeyString(BRUMBLOX_ARCHIVE_KEY);
    }
};

class LooseAssetFailure : public AssetLoadTest, public testing::WithParamInterface<Case> {};

TEST_P(LooseAssetFailure, FailsAndSaysWhichFileAndWhy) {
    const AssetKind& asset = *GetParam().asset;
    const FileKind& file = *GetParam().file;
    const std::string stem = std::string("loose_") + asset.name + "_" + file.name;
    fs::create_directory(asset.folder);
    file.make(fs::path(asset.folder) / (stem + "." + asset.extension), kAssets / asset.sample);
    const std::string path = std::string(asset.folder) + "\\" + stem + "." + asset.extension;

    testing::internal::CaptureStderr();
    EXPECT_EQ(asset.load(path), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "brumblox: cannot load " + path + ": " + file.reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(AllKinds, LooseAssetFailure, testing::ValuesIn(AllCases()),
                         KindAndFileName);

// The same kinds as the archive that stands in for the asset's folder: the loose folder is
// then looked at, is missing too, and the archive's fault is what the player needs to know.
class ArchiveFailure : public AssetLoadTest, public testing::WithParamInterface<Case> {};

TEST_P(ArchiveFailure, FailsAndNamesTheArchive) {
    const AssetKind& asset = *GetParam().asset;
    const FileKind& file = *GetParam().file;
    const fs::path archive = fs::current_path() / (std::string(asset.folder) + ".dfs");
    const fs::path realArchive = fs::path(BRUMBLOX_GAME_DIR) / archive.filename();
    file.make(archive, realArchive);
    const std::string path = std::string(asset.folder) + "\\" + asset.name + "." + file.name + ".x";

    testing::internal::CaptureStderr();
    EXPECT_EQ(asset.load(path), -1);
    // Only a missing archive leaves the loose file to blame.
    const bool blamed = std::string(file.name) != "Missing";
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "brumblox: cannot load " + path + ": " + file.archiveReason +
                  (blamed ? " (" + archive.string() + ")" : "") + "\n");
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ArchiveFailure, testing::ValuesIn(AllCases()), KindAndFileName);

class ArchiveKeyFailure : public AssetLoadTest, public testing::WithParamInterface<AssetKind> {};

TEST_P(ArchiveKeyFailure, AnArchiveUnderAnotherKeyIsNamed) {
    const AssetKind& asset = GetParam();
    const fs::path archive = fs::current_path() / (std::string(asset.folder) + ".dfs");
    fs::copy_file(fs::path(BRUMBLOX_GAME_DIR) / archive.filename(), archive);
    SetArchiveKeyString("another");
    const std::string path =
        std::string(asset.folder) + "\\key_" + asset.name + "." + asset.extension;

    testing::internal::CaptureStderr();
    EXPECT_EQ(asset.load(path), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "brumblox: cannot load " + path + ": wrong archive key or not an archive (" +
                  archive.string() + ")\n");
    SetArchiveKeyString(BRUMBLOX_ARCHIVE_KEY);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ArchiveKeyFailure, testing::ValuesIn(kAssetKinds), CaseName());

TEST_F(AssetLoadTest, ASongThatFailsAgainIsReportedOnce) {
    fs::create_directory("bgm");
    testing::internal::CaptureStderr();
    EXPECT_EQ(StartMusic("bgm\\again.mid", 3), -1);
    EXPECT_EQ(StartMusic("bgm\\again.mid", 3), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "brumblox: cannot load bgm\\again.mid: not found\n");
}

TEST_F(AssetLoadTest, AStripLargerThanItsPictureSaysSo) {
    fs::create_directory("graphic");
    fs::copy_file(kAssets / "graphic/cursor.png", "graphic/cursor.png");
    int32_t handles[12] = {};
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadImageStrip("graphic\\cursor.png", 12, 12, 1, 400, 26, handles), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "brumblox: cannot load graphic\\cursor.png: too small for its cells\n");
}

TEST_F(AssetLoadTest, TheGamesOwnAssetsLoadWithoutAWord) {
    fs::copy(fs::path(BRUMBLOX_GAME_DIR), ".", fs::copy_options::recursive);
    testing::internal::CaptureStderr();
    for (const AssetKind& asset : kAssetKinds) {
        const std::string sample = asset.sample;
        const std::string path =
            sample.substr(0, sample.find('/')) + "\\" + sample.substr(sample.find('/') + 1);
        EXPECT_NE(asset.load(path), -1) << path;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
