// Why a stream open failed: the file kinds a path can be, the size cap taken before anything is
// read or decoded, and the archive that was at fault. Opens never wait on a pipe.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "archive/archive_lookup.h"
#include "archive/file_layer.h"
#include "archive_fixture.h"
#include "base/platform_file.h"
#include "temp_dir.h"
#include "tests/support/case_name.h"

namespace {

namespace fs = std::filesystem;

// Checks what LastStreamOpenFailure reports after an open is refused: a reason, and the file at
// fault, which is the loose path as given or the full path of the archive. OpenUpTo turns one open
// into one reason, so most tests are a short list of files and expected reasons. Loose files of
// each kind come from a table, while archives, pipes in their place and the order of archive
// candidates have tests of their own.
class StreamOpenFailureTest : public testing::Test {
protected:
    void SetUp() override {
        StartWithNoArchiveOpen();
        // dir is constructed before SetUp runs, so this relative path lies in the scratch
        // directory, where the tests then write their files.
        fs::create_directory("graphic");
    }
    // Runs before dir is destroyed, so the archive state is reset while the scratch directory
    // still exists.
    void TearDown() override { StartWithNoArchiveOpen(); }

    // Opens with a cap, closes again; the reason, OpenFailure::None when it opened.
    static OpenFailure OpenUpTo(const char* path, int32_t maxBytes) {
        const StreamHandle stream = OpenStreamUpTo(path, maxBytes);
        // The reason must be read before the next open, since a successful one clears it.
        if (stream == 0) return LastStreamOpenFailure().reason;
        CloseStream(stream);
        return OpenFailure::None;
    }

    ScratchDirectory dir;
};

// make creates the file to be opened at the path it is given, or leaves it missing.
struct LooseCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    OpenFailure expected;
};

// The cap is 64 bytes: 64 open and 65 are TooLarge. A link counts as what it leads to, so one to a
// regular file opens and one to a pipe does not. The loop is a link that names itself and can
// never be resolved.
const LooseCase kLooseCases[] = {
    {"Missing", [](const fs::path&) {}, OpenFailure::NotFound},
    {"Regular", [](const fs::path& p) { SaveBytes(p, CountingBytes(64)); }, OpenFailure::None},
    {"LinkToRegular",
     [](const fs::path& p) {
         SaveBytes(p.parent_path() / "target.png", CountingBytes(64));
         // A relative target is looked up from the link's own directory, so the bare name is
         // enough.
         fs::create_symlink("target.png", p);
     },
     OpenFailure::None},
    {"Directory", [](const fs::path& p) { fs::create_directory(p); }, OpenFailure::NotRegularFile},
    {"Fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
     OpenFailure::NotRegularFile},
    {"SymlinkLoop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
     OpenFailure::NotRegularFile},
    {"LinkToFifo",
     [](const fs::path& p) {
         // No process writes to this pipe, so a plain blocking open for reading would hang the
         // test instead of failing it.
         ASSERT_EQ(mkfifo((p.parent_path() / "pipe").c_str(), 0600), 0);
         fs::create_symlink("pipe", p);
     },
     OpenFailure::NotRegularFile},
    {"OverTheCap", [](const fs::path& p) { SaveBytes(p, CountingBytes(65)); },
     OpenFailure::TooLarge},
};

// GoogleTest finds this by its name and argument type and prints the case name in messages;
// without it the struct would be shown as raw bytes.
void PrintTo(const LooseCase& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class LooseOpenFailure : public StreamOpenFailureTest,
                         public testing::WithParamInterface<LooseCase> {};

TEST_P(LooseOpenFailure, TellsWhy) {
    GetParam().make(dir.Root() / "graphic" / "a.png");
    EXPECT_EQ(OpenUpTo("graphic\\a.png", 64), GetParam().expected);
    // After a successful open there is no file at fault to compare.
    if (GetParam().expected != OpenFailure::None) {
        EXPECT_EQ(LastStreamOpenFailure().file, "graphic\\a.png");
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, LooseOpenFailure, testing::ValuesIn(kLooseCases), CaseName());

TEST_F(StreamOpenFailureTest, APackedEntryOverTheCapIsRefusedBeforeItIsDecoded) {
    // 4000 equal bytes pack into a few; the cap is taken from the entry's own size.
    SaveBytes(dir.Root() / "graphic.dfs",
              WriteArchive(DirectoryNode("", {FileNode("big.png", std::vector<uint8_t>(4000, 7))}),
                           OptionsWithKey("toque")));
    // One byte below the entry's 4000, although its packed form is far smaller than the cap.
    EXPECT_EQ(OpenUpTo("graphic\\big.png", 3999), OpenFailure::TooLarge);
    EXPECT_EQ(LastStreamOpenFailure().file, (dir.Root() / "graphic.dfs").string());
    EXPECT_EQ(OpenUpTo("graphic\\big.png", 4000), OpenFailure::None);
    // The archive is there but lacks the entry, so the failure names the archive and not the path
    // asked for.
    EXPECT_EQ(OpenUpTo("graphic\\none.png", 4000), OpenFailure::NotFound);
    EXPECT_EQ(LastStreamOpenFailure().file, (dir.Root() / "graphic.dfs").string());
}

TEST_F(StreamOpenFailureTest, APipeInPlaceOfTheArchiveCountsAsMissingButIsNamed) {
    ASSERT_EQ(mkfifo((dir.Root() / "graphic.dfs").c_str(), 0600), 0);
    dir.WriteFile("graphic/a.png", CountingBytes(10));
    const StreamHandle stream = OpenStream("graphic\\a.png", 0, 1, 0);
    EXPECT_NE(stream, 0u);  // the loose file is read, as when no archive exists
    CloseStream(stream);
    // b.png does not exist as a loose file either. The reason is that of the pipe, not NotFound,
    // so the message can point to the real obstacle.
    EXPECT_EQ(OpenUpTo("graphic\\b.png", kAnyStreamSize), OpenFailure::NotRegularFile);
    EXPECT_EQ(LastStreamOpenFailure().file, (dir.Root() / "graphic.dfs").string());
}

TEST_F(StreamOpenFailureTest, ASuccessfulOpenForgetsTheLastFailure) {
    dir.WriteFile("graphic/a.png", CountingBytes(10));
    // A failure has to be on record first, or the check at the end would prove nothing.
    EXPECT_EQ(OpenUpTo("graphic\\none.png", kAnyStreamSize), OpenFailure::NotFound);
    EXPECT_EQ(OpenUpTo("graphic\\a.png", kAnyStreamSize), OpenFailure::None);
    EXPECT_EQ(LastStreamOpenFailure().reason, OpenFailure::None);
}

TEST(ArchiveCandidatesTest, EveryDirectoryOfThePathShortestFirst) {
    ScratchDirectory dir;
    UseArchiveExtension("dfs");
    const std::vector<std::string> candidates = ArchiveCandidates("graphic\\a.png");
    ASSERT_FALSE(candidates.empty());
    // The last candidate belongs to the longest directory, the graphic directory itself: its path
    // with the extension added.
    EXPECT_EQ(PlatformPathText(candidates.back()), (dir.Root() / "graphic.dfs").string());
    // The shortest directory on the path is /tmp, so this holds only while the scratch directory
    // is made below /tmp.
    EXPECT_EQ(PlatformPathText(candidates.front()), "/tmp.dfs");
}

}  // namespace
