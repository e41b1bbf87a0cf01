// The high-score files on POSIX: the read of the first 12 bytes and the atomic replacement
// (temporary file, fsync, rename). All of the game's own file access is here.
#include "screens/high_score_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr size_t FileBytes = 4 * HighScoreEntries;

int RealCreateTemp(char* pathTemplate) { return mkstemp(pathTemplate); }

long RealWrite(int fd, const void* bytes, unsigned long count) { return write(fd, bytes, count); }

HighScoreFileSteps steps = {RealCreateTemp, RealWrite};

// Reads until count bytes or the end of the file; false on a read error.
bool ReadUpTo(int fd, uint8_t* bytes, size_t count, size_t& got) {
    got = 0;
    while (got < count) {
        ssize_t n = read(fd, bytes + got, count - got);
        if (n == 0) return true;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const uint8_t* bytes, size_t count) {
    size_t done = 0;
    while (done < count) {
        long n = steps.write(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The new file keeps the old one's permissions; a first file gets what a plain create gives.
mode_t NewFileMode(const char* path) {
    struct stat old;
    if (stat(path, &old) == 0) return old.st_mode & 0777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Makes the rename itself last through a crash; a failure here loses nothing already written.
void SyncDirectoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

HighScoreRead ReadHighScoreFile(const char* path, int32_t table[HighScoreEntries]) {
    // Not waiting for a writer keeps a pipe of that name from stopping the game for good.
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? HighScoreMissing : HighScoreUnreadable;
    uint8_t bytes[FileBytes];
    size_t got = 0;
    struct stat status;
    // a directory, pipe or device of that name, or an I/O error
    bool readable = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
                    ReadUpTo(fd, bytes, FileBytes, got);
    close(fd);
    if (!readable) return HighScoreUnreadable;
    for (size_t i = 0; i < got; ++i) {
        uint32_t shift = 8 * (i % 4);
        uint32_t entry = static_cast<uint32_t>(table[i / 4]);
        entry = (entry & ~(0xFFu << shift)) | (static_cast<uint32_t>(bytes[i]) << shift);
        table[i / 4] = static_cast<int32_t>(entry);
    }
    return HighScoreLoaded;
}

bool WriteHighScoreFile(const char* path, const int32_t table[HighScoreEntries]) {
    // Like a plain open for writing, a file that exists but may not be written stays.
    if (access(path, F_OK) == 0 && access(path, W_OK) != 0) return false;
    uint8_t bytes[FileBytes];
    for (size_t i = 0; i < FileBytes; ++i) {
        bytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(table[i / 4]) >> (8 * (i % 4)));
    }
    std::string tempPath = std::string(path) + ".XXXXXX";
    int fd = steps.createTemp(tempPath.data());
    if (fd < 0) return false;
    bool written = fchmod(fd, NewFileMode(path)) == 0 && WriteAll(fd, bytes, FileBytes) &&
                   fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (written) written = rename(tempPath.c_str(), path) == 0;
    if (!written) {
        unlink(tempPath.c_str());
        return false;
    }
    SyncDirectoryOf(path);
    return true;
}

void SetHighScoreFileSteps(const HighScoreFileSteps& replacement) { steps = replacement; }

HighScoreFileSteps RealHighScoreFileSteps() { return {RealCreateTemp, RealWrite}; }
