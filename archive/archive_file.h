// An archive file served by its own worker thread: the reader posts one seek-and-read at a time
// and waits until the worker reports it finished, so every read is blocking for the reader.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "base/platform_file.h"

class ArchiveFile {
public:
    // Learns the size with a direct open, then starts the worker, which opens the file for
    // good. nullptr on failure, with why it failed in *why when given; a failed thread start or
    // worker open is written to the log.
    static std::unique_ptr<ArchiveFile> Open(const char* path, OpenFailure* why = nullptr);
    ~ArchiveFile();  // stops the worker, which closes the file

    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    int64_t Size() const { return size_; }
    // Reads exactly count bytes at an absolute offset; false when the file holds fewer. The
    // worker seeks only when the file is not already positioned there.
    bool ReadAt(uint64_t offset, void* buffer, uint64_t count);
    // Seeks the worker has made so far.
    uint64_t SeekCount() const { return seeks_; }

private:
    enum class Request { None, Read, Stop };

    ArchiveFile() = default;
    void Serve(const std::string& path);
    bool ServeRead();

    int64_t size_ = 0;
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable changed_;
    Request request_ = Request::None;
    bool opened_ = false;  // the worker has tried to open the file
    bool openFailed_ = false;
    bool done_ = false;  // the posted request has finished
    bool readOk_ = false;
    uint64_t offset_ = 0;
    void* buffer_ = nullptr;
    uint64_t count_ = 0;
    // The worker's own state.
    PlatformFileId file_ = kNoPlatformFile;
    int64_t filePosition_ = -1;
    uint64_t seeks_ = 0;
};
