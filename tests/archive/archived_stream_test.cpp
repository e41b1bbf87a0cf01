// Streams through archives: which archive covers a path, the cache, the archive table, and the
// stream rules for archive entries beside those for loose files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/archive_lookup.h"
#include "archive/archive_table.h"
#include "archive/file_layer.h"
#include "archive_fixture.h"
#include "base/platform_file.h"
#include "temp_dir.h"

namespace {

// Opens paths through the file layer with archives and loose files side by side and checks which
// of them answers. The archived and loose help pages differ in length, 500 bytes against 300, so
// the bytes read tell their source. Open archives, the remembered last archive, the extension and
// the key string outlive a single stream, so the fixture resets them around each test.
const std::vector<uint8_t> kHelpInArchive = CountingBytes(500, 1);
const std::vector<uint8_t> kHelpLoose = CountingBytes(300, 2);
const std::vector<uint8_t> kTen = CountingBytes(10, 5);

class ArchivedStreamTest : public testing::Test {
protected:
    void SetUp() override {
        StartWithNoArchiveOpen();
        dir.WriteFile("graphic/help_page1.png", kHelpLoose);
        dir.WriteFile("graphic/cursor.png", CountingBytes(20));
    }
    // Runs before the fixture's members are destroyed, so idle archives are closed before the
    // scratch directory goes. It also puts back the extension and key string that some tests
    // change.
    void TearDown() override { StartWithNoArchiveOpen(); }

    // Lies beside the graphic directory and is named after it. It holds no cursor.png, which
    // exists only as a loose file.
    void WriteGraphicArchive(Packing packing = Packing::AlwaysPacked) {
        SaveBytes(dir.Root() / "graphic.dfs",
                  WriteArchive(DirectoryNode("", {FileNode("help_page1.png", kHelpInArchive),
                                                  FileNode("ten.bin", kTen)}),
                               OptionsWithKey("toque", 4, packing)));
    }

    // Learns the length by seeking to the end (origin 2) and asking for the position, then goes
    // back to the start to read. A path that does not open gives an empty vector.
    static std::vector<uint8_t> LoadWhole(const char* path) {
        const StreamHandle stream = OpenStream(path, 0, 1, 0);
        if (stream == 0) return {};
        SeekStream(stream, 0, 2);
        std::vector<uint8_t> bytes(static_cast<size_t>(TellStream(stream)));
        SeekStream(stream, 0, 0);
        ReadStream(bytes.data(), static_cast<int32_t>(bytes.size()), 1, stream);
        CloseStream(stream);
        return bytes;
    }

    ScratchDirectory dir;
};

TEST_F(ArchivedStreamTest, ArchiveBesideTheDirectoryServesItsFiles) {
    WriteGraphicArchive();
    EXPECT_EQ(LoadWhole("graphic\\help_page1.png"), kHelpInArchive);
}

TEST_F(ArchivedStreamTest, WithoutAnArchiveTheLooseFileIsRead) {
    EXPECT_EQ(LoadWhole("graphic\\help_page1.png"), kHelpLoose);
    EXPECT_EQ(OpenArchiveCount(), 0);
}

TEST_F(ArchivedStreamTest, MissingEntryDoesNotFallBackToTheLooseFile) {
    WriteGraphicArchive();
    EXPECT_EQ(OpenStream("graphic\\cursor.png", 0, 1, 0), 0u);
    // The lookup's reference was given back.
    const ArchiveLookup lookup = FindArchiveForPath("graphic\\x");
    ASSERT_GE(lookup.slot, 0);
    // The count of 1 is this lookup's own reference, so the failed open left none behind. The
    // lookup looks for the archive covering the path, so it succeeds although no entry is called
    // x.
    EXPECT_EQ(ArchiveReferenceCount(lookup.slot), 1);
    DropArchiveReference(lookup.slot);
}

TEST_F(ArchivedStreamTest, FileThatIsNoArchiveIsSkipped) {
    dir.WriteFile("graphic.dfs", CountingBytes(64));
    EXPECT_EQ(LoadWhole("graphic\\help_page1.png"), kHelpLoose);
}

TEST_F(ArchivedStreamTest, ArchiveOfAnAncestorWins) {
    WriteGraphicArchive();
    // An archive named after the working directory, lying beside it, covers everything below.
    const std::filesystem::path ancestor =
        dir.Root().parent_path() / (dir.Root().filename().string() + ".dfs");
    const std::vector<uint8_t> fromAncestor = CountingBytes(33, 4);
    SaveBytes(ancestor,
              WriteArchive(
                  DirectoryNode(
                      "", {DirectoryNode("graphic", {FileNode("help_page1.png", fromAncestor)})}),
                  OptionsWithKey("toque")));
    EXPECT_EQ(LoadWhole("graphic\\help_page1.png"), fromAncestor);
    const ArchiveLookup lookup = FindArchiveForPath("graphic\\help_page1.png");
    // The entry path is taken from where the archive lies, so it keeps the GRAPHIC part, which a
    // path inside graphic.dfs would not have.
    EXPECT_EQ(lookup.entryPath, "GRAPHIC\\HELP_PAGE1.PNG");
    // The reference has to go first, because ReleaseIdleArchives closes only archives that nobody
    // holds. The file is then removed by hand, as it lies outside the scratch directory.
    DropArchiveReference(lookup.slot);
    ForgetLastArchive();
    ReleaseIdleArchives();
    std::filesystem::remove(ancestor);
}

TEST_F(ArchivedStreamTest, SpellingsOfOnePathReachTheSameEntry) {
    WriteGraphicArchive();
    for (const char* path : {"graphic\\help_page1.png", "Graphic/Help_Page1.PNG",
                             "graphic/./help_page1.png", "graphic/../graphic/help_page1.png"}) {
        EXPECT_EQ(LoadWhole(path), kHelpInArchive) << path;
    }
}

TEST_F(ArchivedStreamTest, CacheSkipsTheSearchAndClosedArchivesStayOpen) {
    WriteGraphicArchive();
    EXPECT_EQ(LoadWhole("graphic\\help_page1.png"), kHelpInArchive);
    EXPECT_EQ(OpenArchiveCount(), 1);
    // The last stream is closed, yet the archive stays; the next open under the same directory
    // probes no file at all.
    const uint64_t opens = PlatformOpenAttempts();
    // Asks for a different entry than before, so what is reused is the open archive and not an
    // earlier result for the same path.
    EXPECT_EQ(LoadWhole("graphic\\ten.bin"), kTen);
    EXPECT_EQ(PlatformOpenAttempts(), opens);
    ReleaseIdleArchives();
    EXPECT_EQ(OpenArchiveCount(), 0);
}

TEST_F(ArchivedStreamTest, EachOpenWithoutArchiveRepeatsTheSearch) {
    const uint64_t before = PlatformOpenAttempts();
    EXPECT_EQ(LoadWhole("graphic\\cursor.png").size(), 20u);
    const uint64_t once = PlatformOpenAttempts() - before;
    EXPECT_EQ(LoadWhole("graphic\\cursor.png").size(), 20u);
    // A search that finds no archive is not remembered, so the second load costs as many open
    // attempts as the first: if one load takes 3, the two take 6.
    EXPECT_EQ(PlatformOpenAttempts() - before, 2 * once);
    EXPECT_GE(once, 2u);  // candidates and the loose file
}

TEST_F(ArchivedStreamTest, TenByteEntryAsFourByteElementsGivesTwoThenZero) {
    WriteGraphicArchive(Packing::Plain);
    const StreamHandle stream = OpenStream("graphic\\ten.bin", 0, 1, 0);
    ASSERT_NE(stream, 0u);
    uint8_t buffer[12] = {};
    // Ten bytes hold two whole elements of 4 with 2 bytes over. The return value counts whole
    // elements, while all ten bytes reach the buffer.
    EXPECT_EQ(ReadStream(buffer, 4, 3, stream), 2);
    EXPECT_EQ(TellStream(stream), 10);  // the partial element is delivered too
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 10), kTen);
    // Standing at the end does not set the flag; the next read, which finds nothing left, does.
    EXPECT_EQ(StreamAtEnd(stream), 0);
    EXPECT_EQ(ReadStream(buffer, 4, 1, stream), 0);
    EXPECT_EQ(StreamAtEnd(stream), -1);
    EXPECT_EQ(ReadStream(buffer, 4, 1, stream), 0);
    CloseStream(stream);
}

TEST_F(ArchivedStreamTest, SeeksAreClampedAndClearTheEndFlag) {
    WriteGraphicArchive();
    const StreamHandle stream = OpenStream("graphic\\ten.bin", 0, 1, 0);
    ASSERT_NE(stream, 0u);
    EXPECT_EQ(SeekStream(stream, 4, 0), 0);
    EXPECT_EQ(SeekStream(stream, -5, 0), 0);
    EXPECT_EQ(TellStream(stream), 0);
    // From 0, 50 forward is cut to the entry's length of 10, as -5 was cut to 0 above. Both seeks
    // still report success.
    EXPECT_EQ(SeekStream(stream, 50, 1), 0);
    EXPECT_EQ(TellStream(stream), 10);
    uint8_t buffer[4];
    EXPECT_EQ(ReadStream(buffer, 1, 1, stream), 0);
    EXPECT_EQ(StreamAtEnd(stream), -1);
    // Three back from the end is position 7, so the read of 4 below gets 3 bytes.
    EXPECT_EQ(SeekStream(stream, -3, 2), 0);
    EXPECT_EQ(StreamAtEnd(stream), 0);
    EXPECT_EQ(ReadStream(buffer, 1, 4, stream), 3);
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 3),
              std::vector<uint8_t>(kTen.end() - 3, kTen.end()));
    EXPECT_EQ(StreamIdle(stream), 1);
    CloseStream(stream);
}

TEST_F(ArchivedStreamTest, ReferenceCountFollowsTheOpenStreams) {
    WriteGraphicArchive();
    const StreamHandle a = OpenStream("graphic\\ten.bin", 0, 1, 0);
    const StreamHandle b = OpenStream("graphic\\help_page1.png", 0, 1, 0);
    const ArchiveLookup lookup = FindArchiveForPath("graphic\\ten.bin");
    DropArchiveReference(lookup.slot);
    // The lookup had added a third reference. Its slot can still be asked after the drop because
    // the two streams keep the archive open.
    EXPECT_EQ(ArchiveReferenceCount(lookup.slot), 2);
    CloseStream(a);
    ReleaseIdleArchives();  // still read by b
    EXPECT_EQ(OpenArchiveCount(), 1);
    CloseStream(b);
    // No one holds the archive now, but its slot remains until idle archives are released.
    EXPECT_EQ(ArchiveReferenceCount(lookup.slot), 0);
}

TEST_F(ArchivedStreamTest, OtherExtensionAndLongExtensionFallBackToDxa) {
    SaveBytes(dir.Root() / "graphic.DXA",
              WriteArchive(DirectoryNode("", {FileNode("help_page1.png", kHelpInArchive)}),
                           OptionsWithKey("toque")));
    // An extension of 64 characters is too long to be used, so the search goes by DXA, the name
    // the archive was saved under.
    UseArchiveExtension(std::string(64, 'x').c_str());
    EXPECT_EQ(LoadWhole("graphic\\help_page1.png"), kHelpInArchive);
    // The remembered archive would answer for this directory without a new search, so it is
    // forgotten before the extension changes. No graphic.dfs exists here, which leaves the loose
    // file.
    ForgetLastArchive();
    UseArchiveExtension("dfs");
    EXPECT_EQ(LoadWhole("graphic\\help_page1.png"), kHelpLoose);
}

TEST_F(ArchivedStreamTest, KeyStringIsCutToTwelveCharacters) {
    SaveBytes(dir.Root() / "graphic.dfs",
              WriteArchive(DirectoryNode("", {FileNode("help_page1.png", kHelpInArchive)}),
                           OptionsWithKey("abcdefghijkl")));
    // Twenty characters are given, of which the first twelve are the string the archive was
    // written with. If the rest counted, the archive would not open and the loose page would be
    // read instead.
    UseArchiveKeyString("abcdefghijklmnopqrst");
    EXPECT_EQ(LoadWhole("graphic\\help_page1.png"), kHelpInArchive);
}

}  // namespace
