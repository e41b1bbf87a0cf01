// The archive reader over archives the writer made: keys, versions, code pages, the walk to an
// entry, packed and plain reads, and archives that lie about their own layout.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "archive/archive_reader.h"
#include "archive/entry_stream.h"
#include "archive_fixture.h"
#include "temp_dir.h"

namespace {

// Writes small archives into a scratch directory and reads them back through the archive reader
// and its entry streams. The fixture does this in two steps: Open saves a tree and opens the
// result, and ReadAll fetches one entry whole. The tests with damaged archives unscramble the
// bytes with the archive's own key, change one field and scramble them again, so what fails is the
// field's value and not the key.
const std::vector<uint8_t> kHelp = CountingBytes(700, 3);
const std::vector<uint8_t> kCursor = CountingBytes(45, 9);

// Gives the lookups a file below a directory, a file at the root and a directory with nothing in
// it. Names are stored in lower or mixed case while the tests often ask in upper case, so those
// hits depend on case folding too.
ArchiveNode GameTree() {
    return DirectoryNode("", {
                                 DirectoryNode("graphic", {FileNode("help_page1.png", kHelp),
                                                           FileNode("Cursor.png", kCursor)}),
                                 FileNode("readme.txt", {'h', 'i'}),
                                 DirectoryNode("empty", {}),
                             });
}

class ArchiveReaderTest : public testing::Test {
protected:
    // The key in options scrambles the archive and keyString is what the reader is told, so a test
    // can make the two disagree. Each call writes over the same test.dfs.
    std::unique_ptr<ArchiveReader> Open(const ArchiveNode& tree, const ArchiveWriteOptions& options,
                                        const char* keyString) {
        SaveBytes(dir.Root() / "test.dfs", WriteArchive(tree, options));
        return OpenArchiveReader((dir.Root() / "test.dfs").c_str(), keyString);
    }

    // A failed open gives two marker bytes instead of an empty vector, which could pass for an
    // entry of no bytes. The buffer is sized from dataSize, so for a packed entry that must be the
    // unpacked length.
    static std::vector<uint8_t> ReadAll(ArchiveReader& reader, const char* path) {
        EntryStream stream;
        if (!OpenEntryStream(reader, path, 0, stream)) return {0xDE, 0xAD};
        std::vector<uint8_t> bytes(stream.entry.dataSize);
        // An empty vector's data() may be null, so nothing is read into it.
        if (!bytes.empty())
            ReadEntryStream(stream, bytes.data(), static_cast<int32_t>(bytes.size()), 1);
        CloseEntryStream(stream);
        return bytes;
    }

    ScratchDirectory dir;
};

TEST_F(ArchiveReaderTest, KeyOfTheKeyStringOpens) {
    auto reader = Open(GameTree(), OptionsWithKey("toque"), "toque");
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->key, DeriveArchiveKey("toque"));
    EXPECT_EQ(ReadAll(*reader, "GRAPHIC\\HELP_PAGE1.PNG"), kHelp);
}

// The reader is told "toque", which does not match, and must end up holding the fallback key. The
// entry read afterwards shows that reads go by the key that opened the archive, not by the one the
// string gives.
TEST_F(ArchiveReaderTest, FallbackKeyOpensAndServesLaterReads) {
    ArchiveWriteOptions options = OptionsWithKey(nullptr, 4, Packing::Plain);
    options.key = FallbackArchiveKey();
    auto reader = Open(GameTree(), options, "toque");
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->key, FallbackArchiveKey());
    EXPECT_EQ(ReadAll(*reader, "GRAPHIC\\CURSOR.PNG"), kCursor);
}

// The mismatch is tried both ways: a different string, and no string for an archive that was
// written with one.
TEST_F(ArchiveReaderTest, AnyOtherKeyIsRefused) {
    EXPECT_FALSE(Open(GameTree(), OptionsWithKey("other"), "toque"));
    EXPECT_FALSE(Open(GameTree(), OptionsWithKey("toque"), nullptr));
}

TEST_F(ArchiveReaderTest, NoKeyStringOpensAnArchiveWrittenWithoutOne) {
    auto reader = Open(GameTree(), OptionsWithKey(nullptr), nullptr);
    ASSERT_TRUE(reader);
    EXPECT_EQ(ReadAll(*reader, "README.TXT"), std::vector<uint8_t>({'h', 'i'}));
}

// Three different failures: no file at all, a file whose 100 bytes are no archive, and an empty
// file too short to hold a header.
TEST_F(ArchiveReaderTest, MissingFileAndNonArchiveAreRefused) {
    EXPECT_FALSE(OpenArchiveReader((dir.Root() / "none.dfs").c_str(), "toque"));
    SaveBytes(dir.Root() / "junk.dfs", CountingBytes(100));
    EXPECT_FALSE(OpenArchiveReader((dir.Root() / "junk.dfs").c_str(), "toque"));
    SaveBytes(dir.Root() / "short.dfs", {});
    EXPECT_FALSE(OpenArchiveReader((dir.Root() / "short.dfs").c_str(), "toque"));
}

class VersionTest : public ArchiveReaderTest, public testing::WithParamInterface<int> {};

// The range below excludes its end, so this runs for versions 0 to 4. File entries grow from 40 to
// 44 bytes at version 2, and the names are compared as UTF-8 at version 4 but as Shift-JIS before
// it.
TEST_P(VersionTest, EveryVersionUpToFourReadsItsFiles) {
    const auto version = static_cast<uint16_t>(GetParam());
    auto reader = Open(GameTree(), OptionsWithKey("toque", version), "toque");
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->version, version);
    EXPECT_EQ(FileEntrySize(version), version >= 2 ? 44u : 40u);
    EXPECT_EQ(reader->charsetRule, version == 4 ? Utf8Rule : ShiftJisRule);
    EXPECT_EQ(ReadAll(*reader, "GRAPHIC\\HELP_PAGE1.PNG"), kHelp);
    EXPECT_EQ(ReadAll(*reader, "graphic/cursor.png"), kCursor);
    // Before version 2 nothing is packed, whatever the writer was asked.
    EntryStream stream;
    ASSERT_TRUE(OpenEntryStream(*reader, "GRAPHIC\\HELP_PAGE1.PNG", 0, stream));
    // A non-null unpacked marks an entry that was packed. The writer is asked for packing at each
    // version, so for 0 and 1 this shows the request being ignored.
    EXPECT_EQ(stream.unpacked != nullptr, version >= 2);
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionTest, testing::Range(0, 5),
                         [](const auto& info) { return "Version" + std::to_string(info.param); });

// The version lies at header offset 2. Putting 4 back into the same bytes and opening them shows
// that the 5 alone caused the refusal, not the patching.
TEST_F(ArchiveReaderTest, VersionFiveIsRefusedDespiteItsMagic) {
    ArchiveWriteOptions options = OptionsWithKey("toque");
    std::vector<uint8_t> archive = WriteArchive(GameTree(), options);
    PatchHeader16(archive, 2, 5, options.key);
    SaveBytes(dir.Root() / "v5.dfs", archive);
    EXPECT_FALSE(OpenArchiveReader((dir.Root() / "v5.dfs").c_str(), "toque"));
    PatchHeader16(archive, 2, 4, options.key);
    SaveBytes(dir.Root() / "v4.dfs", archive);
    EXPECT_TRUE(OpenArchiveReader((dir.Root() / "v4.dfs").c_str(), "toque"));
}

TEST_F(ArchiveReaderTest, CodePage949ComparesByTheHighBitRule) {
    // 0xB0 0x61 is one character under the high-bit rule: its 'a' is not folded, so the name
    // is found only as it is, while its plain 'b' matches in either case.
    ArchiveWriteOptions options = OptionsWithKey("toque");
    options.codePage = 949;
    // The literal is split after \xB0 because a hex escape takes in as many hex digits as follow,
    // and 'a' and 'b' are hex digits.
    auto reader = Open(DirectoryNode("", {FileNode("\xB0"
                                                   "ab",
                                                   {1, 2, 3})}),
                       options, "toque");
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->charsetRule, HighBitRule);
    // The pair 0xB0 'a' matches byte for byte, and the 'B' after it folds to 'b'.
    EXPECT_TRUE(FindArchiveEntry(*reader,
                                 "\xB0"
                                 "aB"));
    EXPECT_TRUE(FindArchiveEntry(*reader,
                                 "\xB0"
                                 "ab"));
    // Here 'A' is the second byte of the pair, so 0x41 is compared with 0x61 unfolded and the name
    // is not found.
    EXPECT_FALSE(FindArchiveEntry(*reader,
                                  "\xB0"
                                  "AB"));
}

struct LookupCase {
    const char* name;
    const char* path;
    bool found;
};

// Only a path that ends on a file is found. "." and ".." are looked up as entry names, and the
// tree has none, so GRAPHIC\..\README.TXT fails although README.TXT is at the root.
const LookupCase kLookupCases[] = {
    {"FileInSubdirectory", "GRAPHIC\\CURSOR.PNG", true},
    {"SlashesAndLowerCase", "graphic/Cursor.png", true},
    {"LeadingSeparatorMeansRoot", "\\README.TXT", true},
    {"PathNamingADirectory", "GRAPHIC", false},
    {"EmptyDirectoryNamed", "EMPTY", false},
    {"MiddleComponentIsAFile", "README.TXT\\CURSOR.PNG", false},
    {"MiddleComponentMissing", "SOUND\\CURSOR.PNG", false},
    {"DotIsJustAName", "GRAPHIC\\.\\CURSOR.PNG", false},
    {"DotDotIsJustAName", "GRAPHIC\\..\\README.TXT", false},
    {"TrailingSeparator", "GRAPHIC\\", false},
    {"EmptyPath", "", false},
};

class LookupTest : public ArchiveReaderTest, public testing::WithParamInterface<LookupCase> {};

// The check on currentDirectory covers the failed walks as well, such as GRAPHIC\.\CURSOR.PNG,
// which has a valid first directory and then a name that is missing.
TEST_P(LookupTest, FindsOnlyFiles) {
    auto reader = Open(GameTree(), OptionsWithKey("toque"), "toque");
    ASSERT_TRUE(reader);
    EXPECT_EQ(FindArchiveEntry(*reader, GetParam().path).has_value(), GetParam().found);
    EXPECT_EQ(reader->currentDirectory, 0u);  // back at the root after every walk
}

INSTANTIATE_TEST_SUITE_P(Paths, LookupTest, testing::ValuesIn(kLookupCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A plain entry read in pieces gives the same bytes as one whole read, wherever the entry lies
// against the 12-byte key groups: a first file of 0 to 11 bytes shifts its offset.
class PieceReadTest : public ArchiveReaderTest, public testing::WithParamInterface<int> {};

// 157 is a multiple of neither 5 nor 12, so those runs end on a short read: 31 pieces of 5 leave 2
// bytes, and 13 pieces of 12 leave 1.
TEST_P(PieceReadTest, PiecesOf1And5And12MatchTheWhole) {
    const std::vector<uint8_t> data = CountingBytes(157, 1);
    const ArchiveNode tree = DirectoryNode(
        "", {FileNode("a", CountingBytes(static_cast<size_t>(GetParam()))), FileNode("b", data)});
    auto reader = Open(tree, OptionsWithKey("toque", 4, Packing::Plain), "toque");
    ASSERT_TRUE(reader);
    for (const int32_t piece : {1, 5, 12}) {
        EntryStream stream;
        ASSERT_TRUE(OpenEntryStream(*reader, "B", 0, stream));
        // With no unpacked copy in memory, the pieces must come from the file and be unscrambled
        // at their own offsets.
        ASSERT_EQ(stream.unpacked, nullptr);
        std::vector<uint8_t> read;
        // Holds the largest piece tried; a longer one in the list above needs a larger buffer.
        uint8_t buffer[12];
        int32_t got = 0;
        // The element size is 1, so the count returned is in bytes and can be used as the length
        // to append. A return of 0 ends the loop.
        while ((got = ReadEntryStream(stream, buffer, 1, piece)) > 0)
            read.insert(read.end(), buffer, buffer + got);
        EXPECT_EQ(read, data) << "pieces of " << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(OffsetsModTwelve, PieceReadTest, testing::Range(0, 12),
                         [](const auto& info) { return "Shift" + std::to_string(info.param); });

TEST_F(ArchiveReaderTest, SequentialPlainReadsSkipTheSeek) {
    auto reader = Open(DirectoryNode("", {FileNode("b", CountingBytes(100))}),
                       OptionsWithKey("toque", 4, Packing::Plain), "toque");
    ASSERT_TRUE(reader);
    EntryStream stream;
    ASSERT_TRUE(OpenEntryStream(*reader, "B", 0, stream));
    uint8_t buffer[10];
    ReadEntryStream(stream, buffer, 10, 1);
    // Counted after the first read, which may itself have to seek to the entry. The next two reads
    // carry on where the last one stopped and must add none.
    const uint64_t seeks = reader->file->SeekCount();
    ReadEntryStream(stream, buffer, 10, 1);
    ReadEntryStream(stream, buffer, 10, 1);
    EXPECT_EQ(reader->file->SeekCount(), seeks);
    SeekEntryStream(stream, 0, 0);
    ReadEntryStream(stream, buffer, 10, 1);
    // Going back to the start and reading again costs exactly one seek for the two calls together.
    EXPECT_EQ(reader->file->SeekCount(), seeks + 1);
}

// Archives whose offsets and sizes point outside the file or the table block.
struct HostileCase {
    const char* name;
    size_t offset;  // header field to overwrite
    uint32_t value;
};

// Some values lie near the top of 32 bits, where a sum kept in 32 bits wraps: 0xFFFFFFF0 + 16 is
// 0, which a range check made after the addition would let through.
const HostileCase kHostileCases[] = {
    {"TableSizeBeyondTheFile", 4, 0x7FFFFFF0},         {"TableOffsetBeyondTheFile", 12, 0x10000000},
    {"DataAreaBeyondTheFile", 8, 0xFFFFFF00},          {"FileTableOutsideTheBlock", 16, 0x00FFFFFF},
    {"DirectoryTableOutsideTheBlock", 20, 0xFFFFFFF0},
};

class HostileHeaderTest : public ArchiveReaderTest,
                          public testing::WithParamInterface<HostileCase> {};

TEST_P(HostileHeaderTest, IsRefusedOrFindsNothing) {
    ArchiveWriteOptions options = OptionsWithKey("toque");
    std::vector<uint8_t> archive = WriteArchive(GameTree(), options);
    // Scrambling is an XOR by position, so the same call with the same start and length both
    // removes it and puts it back. The fields changed end at byte 24, inside the 28 covered.
    UnscrambleBytes(archive.data(), 28, 0, options.key);
    StoreLe32(archive.data() + GetParam().offset, GetParam().value);
    UnscrambleBytes(archive.data(), 28, 0, options.key);
    SaveBytes(dir.Root() / "bad.dfs", archive);
    auto reader = OpenArchiveReader((dir.Root() / "bad.dfs").c_str(), "toque");
    // Either outcome passes: the reader may refuse the header at once, or open and then fail to
    // reach an entry that the undamaged archive does hold.
    if (reader) {
        EntryStream stream;
        EXPECT_FALSE(OpenEntryStream(*reader, "GRAPHIC\\CURSOR.PNG", 0, stream));
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, HostileHeaderTest, testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArchiveReaderTest, TruncatedArchivesFailEveryWay) {
    const std::vector<uint8_t> archive = WriteArchive(GameTree(), OptionsWithKey("toque"));
    // Lengths 0, 7, 14 and 21 cut into the 28-byte header itself; from 28 on the header is whole
    // but its table block is not. The full length is never reached.
    for (size_t length = 0; length < archive.size(); length += 7) {
        SaveBytes(dir.Root() / "cut.dfs",
                  std::vector<uint8_t>(archive.begin(), archive.begin() + length));
        auto reader = OpenArchiveReader((dir.Root() / "cut.dfs").c_str(), "toque");
        // The table block lies at the end: any cut loses it.
        EXPECT_FALSE(reader) << "cut to " << length;
    }
}

TEST_F(ArchiveReaderTest, CorruptPackedDataFailsTheOpen) {
    ArchiveWriteOptions options = OptionsWithKey("toque");
    std::vector<uint8_t> archive =
        WriteArchive(DirectoryNode("", {FileNode("a", CountingBytes(64))}), options);
    // The packed block starts at the data area (offset 28): make its rawSize disagree.
    UnscrambleBytes(archive.data(), archive.size(), 0, options.key);
    // The entry holds 64 bytes and its packed block now claims 63. The header and tables are
    // untouched, so the archive still opens, and the mismatch shows when OpenEntryStream unpacks
    // the entry.
    StoreLe32(archive.data() + 28, 63);
    UnscrambleBytes(archive.data(), archive.size(), 0, options.key);
    SaveBytes(dir.Root() / "bad.dfs", archive);
    auto reader = OpenArchiveReader((dir.Root() / "bad.dfs").c_str(), "toque");
    ASSERT_TRUE(reader);
    EntryStream stream;
    EXPECT_FALSE(OpenEntryStream(*reader, "A", 0, stream));
}

}  // namespace
