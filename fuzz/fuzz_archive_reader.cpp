// Fuzz target: arbitrary bytes as an archive file under the key "toque" (or the fallback key),
// opened, walked, and every file read whole and in pieces through entry streams.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "archive/archive_reader.h"
#include "archive/entry_stream.h"

namespace {

const std::string& ScratchPath() {
    static const std::string path =
        "/tmp/brumblox-fuzz-archive-" + std::to_string(getpid()) + ".dfs";
    return path;
}

bool WriteScratch(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(ScratchPath().c_str(), "wb");
    if (file == nullptr) return false;
    const bool ok = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}

void ReadEveryWay(EntryStream& stream) {
    std::vector<uint8_t> buffer(stream.entry.dataSize > 65536 ? 65536 : stream.entry.dataSize + 1);
    while (ReadEntryStream(stream, buffer.data(), 1, static_cast<int32_t>(buffer.size())) > 0) {}
    SeekEntryStream(stream, -5, 2);
    uint8_t small[12];
    while (ReadEntryStream(stream, small, 4, 3) > 0) {}
    SeekEntryStream(stream, -100, 1);
    ReadEntryStream(stream, small, 5, 1);
}

void ExerciseArchive(ArchiveReader& reader) {
    int files = 0;
    ForEachArchiveFile(reader, [&](const std::string& path, const ArchiveEntry& entry) {
        if (++files > 64) return;
        EntryStream stream;
        if (OpenFoundEntry(reader, entry, stream)) {
            ReadEveryWay(stream);
            CloseEntryStream(stream);
        }
        // The same file by its path, as the file layer finds it.
        EntryStream byPath;
        if (OpenEntryStream(reader, path.c_str(), 0, byPath)) CloseEntryStream(byPath);
    });
    for (const char* path : {"GRAPHIC\\CURSOR.PNG", "A", "\\", "", "X\\Y\\Z"})
        FindArchiveEntry(reader, path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (WriteScratch(data, size)) {
        if (std::unique_ptr<ArchiveReader> reader =
                OpenArchiveReader(ScratchPath().c_str(), "toque")) {
            ExerciseArchive(*reader);
        }
    }
    std::remove(ScratchPath().c_str());
    return 0;
}
