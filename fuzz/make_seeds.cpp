// Writes the seed corpora of the fuzz targets: small archives of every version made by the
// archive writer, packed blocks made by the packer, and a few paths.
// Usage: fuzz_make_seeds CORPUS_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/dfs/archive_writer.h"
#include "tools/dfs/packed_encoder.h"

namespace {

// Fills one subdirectory of the corpus per fuzz target, named after the target, with inputs
// already in the layout that target splits up: whole archives, a mode byte before a packed block,
// or a working directory and a path around a zero byte. The three writers are independent and all
// store through Save, which makes the directories first. File names are fixed, so another run
// overwrites the same seeds.
void Save(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Copies by the string's length, so the zero byte inside a path seed is kept.
std::vector<uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

// Holds the names the archive target looks up in upper case, GRAPHIC\CURSOR.PNG and A, and
// repetitive contents that give the packer something to refer back to.
ArchiveNode SmallTree() {
    return DirectoryNode(
        "",
        {
            DirectoryNode("graphic", {FileNode("cursor.png", Text("cursor cursor cursor cursor!")),
                                      FileNode("b.png", std::vector<uint8_t>(300, 0x41))}),
            FileNode("a", Text("abcabcabcabcabc")),
            DirectoryNode("empty", {}),
        });
}

void WriteArchiveSeeds(const std::filesystem::path& dir) {
    for (uint16_t version = 0; version <= 4; ++version) {
        ArchiveWriteOptions options;
        // Must be the key string the archive target opens with, or the seed would not decrypt
        // there.
        options.key = DeriveArchiveKey("toque");
        options.version = version;
        options.packing = Packing::AlwaysPacked;
        Save(dir / ("version" + std::to_string(version) + ".dfs"),
             WriteArchive(SmallTree(), options));
    }
    ArchiveWriteOptions plain;
    plain.key = FallbackArchiveKey();
    plain.packing = Packing::Plain;
    Save(dir / "fallback_plain.dfs", WriteArchive(SmallTree(), plain));
    ArchiveWriteOptions korean;
    korean.key = DeriveArchiveKey("toque");
    korean.codePage = 949;
    // In code page 949 the byte 0xB0 leads a two-byte character whose second byte, 0x61, is also
    // ASCII a. The literal is split because \x61b would read as one hex escape.
    Save(dir / "codepage949.dfs", WriteArchive(DirectoryNode("", {FileNode("\xB0\x61"
                                                                           "b",
                                                                           Text("x"))}),
                                               korean));
}

void WriteBlockSeeds(const std::filesystem::path& dir) {
    // The 9000 equal bytes exceed the longest single back reference, (31 | 255 << 5) + 4 = 8195,
    // and the last input gives a block with rawSize 0.
    const std::vector<std::vector<uint8_t>> inputs = {
        Text("ABCABCAB"),
        Text("the block falls, the block lands, the block melts"),
        std::vector<uint8_t>(9000, 0x5A),
        {0xE0, 0xE0, 0x00, 0xFF},
        {}};
    int index = 0;
    for (const auto& input : inputs) {
        std::vector<uint8_t> seed{0};  // mode byte: decode into exactly rawSize bytes
        const std::vector<uint8_t> block = PackBlock(input.data(), input.size());
        seed.insert(seed.end(), block.begin(), block.end());
        Save(dir / ("block" + std::to_string(index++)), seed);
    }
}

// The counts are passed because a bare literal would end at its zero byte; the first is 12 + 1 +
// 29 = 42. The last seed climbs four levels from a directory two deep.
void WritePathSeeds(const std::filesystem::path& dir) {
    const std::vector<std::string> seeds = {
        std::string("Games/Puzzle\0graphic/../graphic/Cursor.png", 42),
        std::string("g\0graphic\\help_page1.png", 24),
        std::string("g\0//x/./y/../\xE6\x97\xA5/z", 21),
        std::string("a/b\0../../../..", 15),
    };
    int index = 0;
    for (const auto& seed : seeds) Save(dir / ("path" + std::to_string(index++)), Text(seed));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds CORPUS_DIR\n");
        return 2;
    }
    const std::filesystem::path corpus = argv[1];
    WriteArchiveSeeds(corpus / "fuzz_archive_reader");
    WriteBlockSeeds(corpus / "fuzz_packed_block");
    WritePathSeeds(corpus / "fuzz_normalize_path");
    return 0;
}
