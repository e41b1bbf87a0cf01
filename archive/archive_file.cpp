// The worker thread of one archive file: std::thread, a mutex and a condition variable.
#include "archive/archive_file.h"

#include <string>
#include <system_error>

#include "base/log.h"

namespace {

std::unique_ptr<ArchiveFile> Refused(OpenFailure failure, OpenFailure* why) {
    if (why != nullptr) *why = failure;
    return nullptr;
}

}  // namespace

std::unique_ptr<ArchiveFile> ArchiveFile::Open(const char* path, OpenFailure* why) {
    // A direct open first learns the size; a missing file fails here without a message.
    const PlatformFileId probe = PlatformOpenRead(path, why);
    if (probe == kNoPlatformFile) return nullptr;
    const int64_t size = PlatformFileSize(probe);
    PlatformClose(probe);
    if (size < 0) return Refused(OpenFailure::CannotRead, why);

    std::unique_ptr<ArchiveFile> file(new (std::nothrow) ArchiveFile);
    if (!file) return Refused(OpenFailure::CannotRead, why);
    file->size_ = size;
    try {
        // The thread gets its own copy of the path, so it does not depend on the caller's pointer.
        // It also holds a raw pointer to the object, which stays valid because the destructor
        // joins the worker before any member is destroyed.
        file->worker_ = std::thread(&ArchiveFile::Serve, file.get(), std::string(path));
    } catch (const std::system_error&) {
        LogMessage("ファイルアクセス専用スレッドの作成に失敗しました\n");
        return Refused(OpenFailure::CannotRead, why);
    }
    std::unique_lock lock(file->mutex_);
    // The predicate also covers a worker that set opened_ before this wait began, when its
    // notification would have found nobody waiting.
    file->changed_.wait(lock, [&] { return file->opened_; });
    if (file->openFailed_) {
        lock.unlock();
        LogMessage("ファイルのオープンに失敗しました\n");
        // The worker has ended already; the destructor joins it.
        return Refused(OpenFailure::CannotRead, why);
    }
    return file;
}

ArchiveFile::~ArchiveFile() {
    // There is no thread to join when its creation failed in Open.
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // After a failed open, Serve has already returned and nobody reads this request; the join
        // then just collects the ended thread.
        request_ = Request::Stop;
    }
    changed_.notify_all();
    worker_.join();
}

bool ArchiveFile::ReadAt(uint64_t offset, void* buffer, uint64_t count) {
    // Subtracting instead of adding keeps a huge offset plus count from wrapping round. With a
    // size of 100, offset 90 and count 20 fail because 20 exceeds the 10 bytes left.
    if (offset > static_cast<uint64_t>(size_) || count > static_cast<uint64_t>(size_) - offset) {
        return false;
    }
    if (count == 0) return true;
    std::unique_lock lock(mutex_);
    offset_ = offset;
    buffer_ = buffer;
    count_ = count;
    // Cleared before the wait, or the flag of the previous read would end it at once with a stale
    // result.
    done_ = false;
    request_ = Request::Read;
    changed_.notify_all();
    changed_.wait(lock, [&] { return done_; });
    return readOk_;
}

void ArchiveFile::Serve(const std::string& path) {
    const PlatformFileId file = PlatformOpenRead(path.c_str());
    std::unique_lock lock(mutex_);
    file_ = file;
    opened_ = true;
    openFailed_ = file == kNoPlatformFile;
    changed_.notify_all();
    if (openFailed_) return;
    for (;;) {
        changed_.wait(lock, [&] { return request_ != Request::None; });
        if (request_ == Request::Stop) break;
        readOk_ = ServeRead();
        // Reset before the next wait, or the worker would serve the same read again. The mutex
        // stays held during ServeRead, so the posted offset, buffer and count cannot change under
        // it.
        request_ = Request::None;
        done_ = true;
        changed_.notify_all();
    }
    PlatformClose(file_);
}
