// brumblox-dfs: packs a directory tree into an archive of the game's format, and lists, prints
// and extracts archives through the game's own reader.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "archive/archive_reader.h"
#include "archive/entry_stream.h"
#include "tools/dfs/archive_writer.h"
#include "tools/dfs/directory_tree.h"
#include "tools/dfs/extract_file.h"
#include "tools/dfs/printable_name.h"

#ifndef BRUMBLOX_ARCHIVE_KEY
// The build may define another default key; at run time --key replaces it and --no-key passes none
// at all.
#define BRUMBLOX_ARCHIVE_KEY "toque"
#endif

namespace {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
// Returned only by Run, before any command has started, so this status means that no archive or
// directory was touched.
constexpr int kExitUsage = 2;

const char* const kUsage =
    "usage: brumblox-dfs pack DIR OUT [--key K | --no-key] [--version V] [--plain] [--codepage N]\n"
    "       brumblox-dfs list ARCHIVE [--key K | --no-key]\n"
    "       brumblox-dfs cat ARCHIVE PATH [--key K | --no-key]\n"
    "       brumblox-dfs extract ARCHIVE DIR [--key K | --no-key]\n";

struct Options {
    std::vector<std::string> operands;
    std::string key = BRUMBLOX_ARCHIVE_KEY;
    bool noKey = false;
    int version = 4;
    bool plain = false;
    long codePage = 65001;
    // Needed because the values alone cannot tell: "list A --version 4" must be refused although 4
    // is also the default.
    bool packOptionSeen = false;  // --version, --plain or --codepage
};

int Usage(const std::string& problem) {
    std::cerr << "brumblox-dfs: " << problem << "\n" << kUsage;
    return kExitUsage;
}

// Returns the exit status so that callers can report and return in one statement. The text is
// printed as it is, so names from outside must already have gone through PrintableName.
int Fail(const std::string& problem) {
    std::cerr << "brumblox-dfs: " << problem << "\n";
    return kExitFailed;
}

bool ParseNumber(const char* text, long low, long high, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    // The test for an empty text is needed because strtol then stops at once on the final zero and
    // gives 0, which would pass as a number. For "4x" it stops at the x, so the text is refused.
    return *text != '\0' && *end == '\0' && value >= low && value <= high;
}

// Parses the options after the command; an empty text on success, else the problem.
std::string ParseOptions(int argc, char** argv, Options& options) {
    bool keyGiven = false;
    // Starts at 2 because argv[1] is the command. Options and operands may be mixed in any order.
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        long number = 0;
        if (arg == "--key") {
            if (!hasValue) return "--key needs a value";
            // The next argument is taken whatever it looks like, so a key may begin with a dash.
            options.key = argv[++i];
            keyGiven = true;
        } else if (arg == "--no-key") {
            options.noKey = true;
        } else if (arg == "--version") {
            // The index moves on only when a value exists, since the right side of || is not
            // evaluated otherwise; argv is thus never read past its last argument.
            if (!hasValue || !ParseNumber(argv[++i], 0, 4, number)) return "--version takes 0 to 4";
            options.version = static_cast<int>(number);
            options.packOptionSeen = true;
        } else if (arg == "--codepage") {
            if (!hasValue || !ParseNumber(argv[++i], 0, 0xFFFFFFFFL, number))
                return "--codepage takes a number";
            options.codePage = number;
            options.packOptionSeen = true;
        } else if (arg == "--plain") {
            options.plain = true;
            options.packOptionSeen = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A single dash is an operand, but longer arguments with a leading dash end here, "--"
            // included. A file named -x has to be given as ./-x.
            return "unknown option " + PrintableName(arg);
        } else {
            options.operands.push_back(arg);
        }
    }
    // Tested after the loop so that the order of the two options does not matter. The key's text
    // cannot show whether --key was given, because it starts out as the default.
    if (keyGiven && options.noKey) return "--key and --no-key exclude each other";
    return {};
}

// The pointer leads into options.key, so it is valid only while the options live unchanged.
const char* KeyString(const Options& options) {
    return options.noKey ? nullptr : options.key.c_str();
}

int Pack(const Options& options) {
    std::string error;
    std::vector<std::string> skipped;
    const std::optional<ArchiveNode> tree =
        ReadDirectoryTree(options.operands[0], &error, &skipped);
    // Printed before the result is looked at, so the skipped names are shown even when the tree
    // could not be read.
    for (const std::string& line : skipped) std::cerr << "brumblox-dfs: " << line << "\n";
    if (!tree) return Fail(error);
    ArchiveWriteOptions write;
    write.key = DeriveArchiveKey(KeyString(options));
    write.version = static_cast<uint16_t>(options.version);
    write.packing = options.plain ? Packing::Plain : Packing::PackedWhenSmaller;
    write.codePage = static_cast<uint32_t>(options.codePage);
    // The archive is complete in memory before the output is opened and truncated, so a failure in
    // reading or building leaves an earlier output file as it was.
    const std::vector<uint8_t> bytes = WriteArchive(*tree, write);
    std::ofstream out(options.operands[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // One test covers opening, writing and flushing: a stream that failed to open stays failed
    // through write and flush.
    if (!out.flush()) return Fail(PrintableName(options.operands[1]) + ": cannot be written");
    return kExitDone;
}

// Null means that the problem has already been printed, so callers return kExitFailed without
// another message.
std::unique_ptr<ArchiveReader> OpenOrComplain(const Options& options) {
    std::unique_ptr<ArchiveReader> reader =
        OpenArchiveReader(options.operands[0].c_str(), KeyString(options));
    if (!reader)
        Fail(PrintableName(options.operands[0]) + ": not an archive, or not under this key");
    return reader;
}

// The whole entry through an entry stream, as the game would read it; false on corrupt data.
bool ReadEntry(ArchiveReader& reader, const ArchiveEntry& entry, std::vector<uint8_t>& bytes) {
    EntryStream stream;
    if (!OpenFoundEntry(reader, entry, stream)) return false;
    bytes.resize(entry.dataSize);
    const int32_t size = EntryStreamSize(stream);
    // Asks for the entry as a single item of size bytes, so anything but 1 means it did not arrive
    // whole. An empty entry succeeds without a read.
    const bool ok = size == 0 || ReadEntryStream(stream, bytes.data(), size, 1) == 1;
    CloseEntryStream(stream);
    return ok;
}

int List(const Options& options) {
    std::unique_ptr<ArchiveReader> reader = OpenOrComplain(options);
    if (!reader) return kExitFailed;
    // Entry data is not read here, so a listing says nothing about whether the contents can be
    // decoded.
    ForEachArchiveFile(*reader, [](const std::string& path, const ArchiveEntry& entry) {
        std::cout << PrintableName(path) << " " << entry.dataSize << "\n";
    });
    return kExitDone;
}

int Cat(const Options& options) {
    std::unique_ptr<ArchiveReader> reader = OpenOrComplain(options);
    if (!reader) return kExitFailed;
    const std::optional<ArchiveEntry> entry =
        FindArchiveEntry(*reader, options.operands[1].c_str());
    const std::string name = PrintableName(options.operands[1]);
    if (!entry) return Fail(name + ": no such file in the archive");
    std::vector<uint8_t> bytes;
    // The whole entry is read before the first byte is printed, so corrupt data leaves nothing
    // half written on standard output.
    if (!ReadEntry(*reader, *entry, bytes)) return Fail(name + ": corrupt data");
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    return std::fflush(stdout) == 0 ? kExitDone : kExitFailed;
}

// A stored path is extracted only when every component is a plain name, so that no archive
// can write outside the target directory.
bool SafeRelativePath(const std::string& stored, std::filesystem::path& relative) {
    size_t start = 0;
    for (;;) {
        const size_t end = stored.find('\\', start);
        // The last component has no separator after it and runs to the end. For a\b.txt the first
        // round finds end 1, takes "a" and sets start to 2; the second takes "b.txt" and returns
        // true.
        const std::string component =
            stored.substr(start, end == std::string::npos ? end : end - start);
        // An empty component comes from a leading, trailing or doubled backslash, or from an empty
        // path. A forward slash is refused because the host's path type would treat it as a
        // separator, and "/etc" would even replace the path built so far.
        if (component.empty() || component == "." || component == ".." ||
            component.find('/') != std::string::npos) {
            return false;
        }
        relative /= component;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

int Extract(const Options& options) {
    std::unique_ptr<ArchiveReader> reader = OpenOrComplain(options);
    if (!reader) return kExitFailed;
    const std::filesystem::path target = options.operands[1];
    std::error_code failure;
    std::filesystem::create_directories(target, failure);
    if (failure) return Fail(PrintableName(target.string()) + ": " + failure.message());
    // Only ever changed to failed: one bad entry does not stop the others, and later successes do
    // not hide it.
    int status = kExitDone;
    ForEachArchiveFile(*reader, [&](const std::string& path, const ArchiveEntry& entry) {
        // Must start empty for each entry, because SafeRelativePath appends to it.
        std::filesystem::path relative;
        std::vector<uint8_t> bytes;
        const std::string name = PrintableName(path);
        if (!SafeRelativePath(path, relative)) {
            status = Fail(name + ": unsafe name, skipped");
            return;
        }
        // Reading comes before writing, so a corrupt entry neither creates a file nor truncates
        // one already in the target.
        if (!ReadEntry(*reader, entry, bytes)) {
            status = Fail(name + ": corrupt data");
            return;
        }
        const std::string problem = WriteExtractedFile(target, relative, bytes);
        if (!problem.empty()) status = Fail(name + ": " + problem + ", skipped");
    });
    return status;
}

int Run(int argc, char** argv) {
    if (argc < 2) return Usage("no command");
    Options options;
    const std::string problem = ParseOptions(argc, argv, options);
    if (!problem.empty()) return Usage(problem);
    const std::string command = argv[1];
    const size_t operands = options.operands.size();
    // Checked before the command is matched, so a misspelled command given with --plain gets this
    // message too.
    if (command != "pack" && options.packOptionSeen)
        return Usage("--version, --plain and --codepage are for pack");
    if (command == "pack" && operands == 2) {
        // With --version 1 alone, plain becomes true here and Pack chooses Packing::Plain, so the
        // user need not add --plain.
        if (options.version < 2 && !options.plain)
            options.plain = true;  // no packing before version 2
        return Pack(options);
    }
    if (command == "list" && operands == 1) return List(options);
    if (command == "cat" && operands == 2) return Cat(options);
    if (command == "extract" && operands == 2) return Extract(options);
    return Usage("bad command or operands");
}

}  // namespace

// Whatever a library throws (a file system error, memory running out) ends the run with a
// message and exit status 1, never an abort.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& failure) {
        // Escaped as well, because the text of a file system error can contain path names.
        return Fail(PrintableName(failure.what()));
    }
}
