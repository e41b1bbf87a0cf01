// An archive file without a worker thread, for systems that have none (the browser): the reads
// run on the reader's own thread, which the worker would have kept waiting anyway.
#include "archive/archive_file.h"

#include <new>

std::unique_ptr<ArchiveFile> ArchiveFile::Open(const char* path, OpenFailure* why) {
    const PlatformFileId file = PlatformOpenRead(path, why);
    if (file == kNoPlatformFile) return nullptr;
    const int64_t size = PlatformFileSize(file);
    std::unique_ptr<ArchiveFile> archive(size < 0 ? nullptr : new (std::nothrow) ArchiveFile);
    if (!archive) {
        PlatformClose(file);
        if (why != nullptr) *why = OpenFailure::CannotRead;
        return nullptr;
    }
    archive->size_ = size;
    archive->file_ = file;
    return archive;
}

ArchiveFile::~ArchiveFile() { PlatformClose(file_); }

bool ArchiveFile::ReadAt(uint64_t offset, void* buffer, uint64_t count) {
    if (offset > static_cast<uint64_t>(size_) || count > static_cast<uint64_t>(size_) - offset) {
        return false;
    }
    if (count == 0) return true;
    offset_ = offset;
    buffer_ = buffer;
    count_ = count;
    return ServeRead();
}
