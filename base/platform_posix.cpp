// POSIX file access for the file layer: the one file below the kit that makes system calls.
#include "base/platform_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <climits>

namespace {
std::atomic<uint64_t> openAttempts{0};

OpenFailure FailureOfErrno(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG: return OpenFailure::NotFound;
        case ELOOP:
        case EISDIR: return OpenFailure::NotRegularFile;
        default: return OpenFailure::CannotRead;
    }
}

PlatformFileId Refuse(OpenFailure failure, OpenFailure* why) {
    if (why != nullptr) *why = failure;
    return kNoPlatformFile;
}

}  // namespace

std::string PlatformPathText(const std::string& path) {
    std::string systemPath(path);
    for (char& c : systemPath) {
        if (c == '\\') c = '/';
    }
    return systemPath;
}

PlatformFileId PlatformOpenRead(const char* path, OpenFailure* why) {
    ++openAttempts;
    if (path == nullptr) return Refuse(OpenFailure::NotFound, why);
    const std::string systemPath = PlatformPathText(path);
    // Without O_NONBLOCK the open of a named pipe waits for a writer that never comes.
    int fd;
    do {
        fd = open(systemPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return Refuse(FailureOfErrno(errno), why);
    // Only a regular file is an asset; a directory opens read-only on POSIX but is none.
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return Refuse(OpenFailure::NotRegularFile, why);
    }
    // Reads then block as reads of a regular file always do.
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return Refuse(OpenFailure::CannotRead, why);
    }
    return fd;
}

void PlatformClose(PlatformFileId file) {
    if (file != kNoPlatformFile) close(file);
}

int64_t PlatformFileSize(PlatformFileId file) {
    struct stat info;
    if (fstat(file, &info) != 0) return -1;
    return info.st_size;
}

bool PlatformSeek(PlatformFileId file, int64_t offset) {
    if (offset < 0) return false;
    return lseek(file, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

int64_t PlatformRead(PlatformFileId file, void* buffer, int64_t count) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    int64_t done = 0;
    while (done < count) {
        const int64_t wanted = count - done < SSIZE_MAX ? count - done : SSIZE_MAX;
        const ssize_t got = read(file, bytes + done, static_cast<size_t>(wanted));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += got;
    }
    return done;
}

std::string PlatformCurrentDirectory() {
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer) == nullptr) return {};
    return buffer;
}

uint64_t PlatformOpenAttempts() { return openAttempts.load(); }
