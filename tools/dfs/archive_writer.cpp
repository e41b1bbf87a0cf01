// The archive writer: data area right after the header, then the table block (names, file
// entries, directory records breadth first), and the scrambling of the whole file.
#include "tools/dfs/archive_writer.h"

#include <algorithm>

#include "archive/archive_reader.h"
#include "archive/little_endian.h"
#include "archive/name_key.h"
#include "tools/dfs/packed_encoder.h"

namespace {

// Turns a tree of nodes into the bytes of one archive. Run() lists the directories, then walks
// them in that order while names, file entries and file data grow in separate buffers. Entries
// refer to one another by offsets within those buffers, so Assemble() can join them unchanged once
// their sizes are known. The buffers are not cleared, so a Writer serves for one Run().
constexpr uint32_t kFileAttribute = 0x20;

// The bytes must not lie inside out itself, since growing the vector may move them during the
// insertion.
void Append(std::vector<uint8_t>& out, const void* bytes, size_t count) {
    const auto* begin = static_cast<const uint8_t*>(bytes);
    out.insert(out.end(), begin, begin + count);
}

void AppendLe32(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t bytes[4];
    StoreLe32(bytes, value);
    Append(out, bytes, 4);
}

void PadTo4(std::vector<uint8_t>& out) {
    while (out.size() % 4 != 0) out.push_back(0);
}

class Writer {
public:
    // The code page picks the name rule in version 4 only; other versions use the Shift-JIS rule.
    explicit Writer(const ArchiveWriteOptions& options)
        : options_(options),
          rule_(options.version == 4 ? CharsetRuleOfCodePage(options.codePage) : ShiftJisRule),
          headerSize_(ArchiveHeaderSize(options.version)) {}

    std::vector<uint8_t> Run(const ArchiveNode& root) {
        // Directories breadth first: each one's record index is known before its parent's
        // entries are written.
        std::vector<const ArchiveNode*> directories{&root};
        std::vector<uint32_t> parents{kNoParentDirectory};
        // The list grows while it is walked, so the loop uses an index and reads the size again
        // each time. The inner loop stays valid because it walks the node's children, not this
        // list.
        for (size_t i = 0; i < directories.size(); ++i) {
            for (const ArchiveNode& child : directories[i]->children) {
                if (child.isDirectory) {
                    directories.push_back(&child);
                    // A parent is stored as the byte offset of its record, not as its index.
                    parents.push_back(static_cast<uint32_t>(i * kDirectoryEntrySize));
                }
            }
        }
        std::vector<uint8_t> directoryTable;
        // Record 0 is the root. This walk meets child directories in the order the first one
        // listed them, so a counter is enough. For a root holding a and b, with c inside a, the
        // records are root, a, b, c: the root's entries take 1 and 2, and a's entry takes 3.
        size_t nextDirectory = 1;
        for (size_t i = 0; i < directories.size(); ++i) {
            const auto& children = directories[i]->children;
            AppendLe32(directoryTable, 0);
            AppendLe32(directoryTable, parents[i]);
            AppendLe32(directoryTable, static_cast<uint32_t>(children.size()));
            // Taken before the children are written, so it points at the first of them; they
            // follow one another without gaps. An empty directory has a count of 0.
            AppendLe32(directoryTable, static_cast<uint32_t>(fileTable_.size()));
            for (const ArchiveNode& child : children) {
                // Has meaning for directories only; WriteEntry() replaces it for files.
                const uint32_t directoryOffset =
                    static_cast<uint32_t>(nextDirectory * kDirectoryEntrySize);
                if (child.isDirectory) ++nextDirectory;
                WriteEntry(child, directoryOffset);
            }
        }
        return Assemble(directoryTable);
    }

private:
    void WriteEntry(const ArchiveNode& node, uint32_t directoryOffset) {
        const uint32_t nameOffset = WriteName(node.name);
        AppendLe32(fileTable_, nameOffset);
        AppendLe32(fileTable_, node.isDirectory ? kDirectoryAttribute : kFileAttribute);
        // The time fields are written as zeros, so equal input gives equal archives.
        const uint8_t noTimes[24] = {};
        Append(fileTable_, noTimes, sizeof noTimes);
        // For a directory this field holds the offset of its record; for a file, the offset of its
        // bytes in the data area.
        uint32_t dataOffset = directoryOffset;
        uint32_t packedSize = kPlainEntry;
        if (!node.isDirectory) {
            // Must be read before WriteData() appends, or it would point past the file's own
            // bytes.
            dataOffset = static_cast<uint32_t>(data_.size());
            packedSize = WriteData(node.data);
        }
        AppendLe32(fileTable_, dataOffset);
        AppendLe32(fileTable_, node.isDirectory ? 0 : static_cast<uint32_t>(node.data.size()));
        // Version 1 entries have no such field, which is why WriteData() never packs for that
        // version.
        if (options_.version >= 2) AppendLe32(fileTable_, packedSize);
    }

    // Stores a file's bytes in the data area; its packedSize, or all bits set when plain.
    uint32_t WriteData(const std::vector<uint8_t>& bytes) {
        if (options_.version >= 2 && options_.packing != Packing::Plain) {
            const std::vector<uint8_t> packed = PackBlock(bytes.data(), bytes.size());
            // Unless packing is forced, the packed form has to be strictly smaller: 100 bytes that
            // pack to 100 are stored plain.
            if (options_.packing == Packing::AlwaysPacked || packed.size() < bytes.size()) {
                Append(data_, packed.data(), packed.size());
                return static_cast<uint32_t>(packed.size());
            }
        }
        Append(data_, bytes.data(), bytes.size());
        return kPlainEntry;
    }

    // A name is stored as its unit count and checksum, the key's bytes, then the name as given
    // with its ending zero.
    uint32_t WriteName(const std::string& name) {
        const uint32_t offset = static_cast<uint32_t>(names_.size());
        const NameKey key = MakeNameKey(name.c_str(), rule_);
        uint8_t head[4];
        StoreLe16(head, key.units);
        StoreLe16(head + 2, key.checksum);
        Append(names_, head, 4);
        Append(names_, key.bytes.data(), key.bytes.size());
        Append(names_, name.c_str(), name.size() + 1);
        // Every name therefore starts at a multiple of 4, and so does the file table that follows
        // the names.
        PadTo4(names_);
        return offset;
    }

    std::vector<uint8_t> Assemble(const std::vector<uint8_t>& directoryTable) {
        // The file and directory table offsets count from the start of this block, while the data
        // and table offsets in the header count from the start of the file.
        std::vector<uint8_t> table = names_;
        const uint32_t fileTableOffset = static_cast<uint32_t>(table.size());
        Append(table, fileTable_.data(), fileTable_.size());
        const uint32_t directoryTableOffset = static_cast<uint32_t>(table.size());
        Append(table, directoryTable.data(), directoryTable.size());

        const uint32_t dataAreaOffset = headerSize_;
        // headerSize_ has to equal the header bytes appended below: 24, or 28 with the code page.
        // With 100 data bytes, a version 4 table starts at 128.
        const uint32_t tableOffset = dataAreaOffset + static_cast<uint32_t>(data_.size());
        std::vector<uint8_t> file;
        uint8_t head[4];
        StoreLe16(head, kArchiveMagic);
        StoreLe16(head + 2, options_.version);
        Append(file, head, 4);
        AppendLe32(file, static_cast<uint32_t>(table.size()));
        AppendLe32(file, dataAreaOffset);
        AppendLe32(file, tableOffset);
        AppendLe32(file, fileTableOffset);
        AppendLe32(file, directoryTableOffset);
        if (options_.version == 4) AppendLe32(file, options_.codePage);
        Append(file, data_.data(), data_.size());
        Append(file, table.data(), table.size());
        // Comes last because it covers the header too, and runs from position 0 over the finished
        // file.
        UnscrambleBytes(file.data(), file.size(), 0, options_.key);  // scrambling is the same XOR
        return file;
    }

    // A reference, so the caller's options must outlive the Writer; WriteArchive() uses it within
    // a single expression.
    const ArchiveWriteOptions& options_;
    CharsetRule rule_;
    uint32_t headerSize_;
    std::vector<uint8_t> names_;
    std::vector<uint8_t> fileTable_;
    std::vector<uint8_t> data_;
};

}  // namespace

std::vector<uint8_t> WriteArchive(const ArchiveNode& root, const ArchiveWriteOptions& options) {
    return Writer(options).Run(root);
}

ArchiveNode FileNode(std::string name, std::vector<uint8_t> data) {
    return ArchiveNode{std::move(name), false, std::move(data), {}};
}

// The data stays empty: WriteEntry() records size 0 for a directory.
ArchiveNode DirectoryNode(std::string name, std::vector<ArchiveNode> children) {
    return ArchiveNode{std::move(name), true, {}, std::move(children)};
}
