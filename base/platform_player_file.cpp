// Player files on POSIX: the read of a regular file, the atomic replacement through symbolic
// links (temporary file, fsync, rename, fsync of the directory), the copy kept of a damaged file
// and the clean-up of temporaries that a write cut short left behind.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/player_file.h"
#include "base/player_file_memory.h"
#include "base/player_file_storage.h"

namespace {

constexpr int LinkHopLimit = 40;  // as the kernel's own limit on a chain of links
constexpr int DamagedCopyLimit = 100;
constexpr int TempAttempts = 8;
// Temporaries are hidden and carry the program's name, so that no name a player gives a file of
// their own is ever taken for one: .hs.dat.brumblox-temp-XXXXXX beside hs.dat.
constexpr const char* TempTag = ".brumblox-temp-";
constexpr size_t TempSuffixLength = 6;  // the XXXXXX of mkstemp

int RealCreateTemp(char* pathTemplate) { return mkstemp(pathTemplate); }

long RealWrite(int fd, const void* bytes, unsigned long count) { return write(fd, bytes, count); }

PlayerFileSteps steps = {RealCreateTemp, RealWrite};
bool filesKept = true;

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

std::string DirectoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name every temporary of target starts with, in target's directory.
std::string TempPrefixOf(const std::string& target) {
    size_t slash = target.rfind('/');
    std::string directory = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    return directory + "." + NameOf(target) + TempTag;
}

// Makes the rename itself last through a crash; a failure here loses nothing already written.
void SyncDirectoryOf(const std::string& path) {
    int fd = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// The file a chain of symbolic links ends at (path itself when it is no link), which need not
// exist yet; false with errno ELOOP when the chain does not end.
bool FinalTarget(const char* path, std::string& target) {
    target = path;
    for (int hop = 0; hop < LinkHopLimit; ++hop) {
        struct stat status;
        if (lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return true;
        std::string link(static_cast<size_t>(status.st_size) + 1, '\0');
        ssize_t length = readlink(target.c_str(), link.data(), link.size());
        if (length < 0) return false;
        link.resize(static_cast<size_t>(length));
        size_t slash = target.rfind('/');
        bool relative = link.empty() || link[0] != '/';
        target = relative && slash != std::string::npos ? target.substr(0, slash + 1) + link : link;
    }
    errno = ELOOP;
    return false;
}

// Removes a file without letting the removal change errno.
void DropFile(const std::string& path) {
    int reason = errno;
    unlink(path.c_str());
    errno = reason;
}

void CloseKeepingErrno(int fd) {
    int reason = errno;
    close(fd);
    errno = reason;
}

// Creates a temporary beside target and locks it for as long as it stays open, so that the
// clean-up of a second copy of the game starting meanwhile leaves it alone. A temporary that such
// a clean-up removed just before the lock was taken has no name any more: another is made.
int CreateLockedTemp(const std::string& target, std::string& tempPath) {
    for (int attempt = 0; attempt < TempAttempts; ++attempt) {
        tempPath = TempPrefixOf(target) + "XXXXXX";
        int fd = steps.createTemp(tempPath.data());
        if (fd < 0) return -1;
        struct stat status;
        if (flock(fd, LOCK_EX) == 0 && fstat(fd, &status) == 0 && status.st_nlink > 0) return fd;
        close(fd);
    }
    errno = EAGAIN;
    return -1;
}

// Copies what is left to read of one file into another.
bool CopyAll(int from, int to) {
    uint8_t buffer[1 << 16];
    for (;;) {
        size_t got = 0;
        if (!ReadUpTo(from, buffer, sizeof buffer, got)) return false;
        if (got == 0) return true;
        if (!WriteAll(to, buffer, got)) return false;
    }
}

// Copies from into a file named to that does not exist yet (O_EXCL); false with errno set,
// and no file left behind, on failure.
bool CopyToNewFile(const std::string& from, const std::string& to) {
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return false;
    int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode(from.c_str()));
    bool copied = out >= 0 && CopyAll(in, out) && fsync(out) == 0;
    if (out >= 0) copied = close(out) == 0 && copied;
    if (out >= 0 && !copied) DropFile(to);
    CloseKeepingErrno(in);
    return copied;
}

bool IsTempSuffix(const char* suffix) {
    if (std::strlen(suffix) != TempSuffixLength) return false;
    for (const char* c = suffix; *c != '\0'; ++c) {
        bool letterOrDigit =
            (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        if (!letterOrDigit) return false;
    }
    return true;
}

// Removes one temporary unless a write holds its lock; only a regular file still under that
// name, never a link or a directory.
void RemoveUnlockedTemp(const std::string& path) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return;
    struct stat held, named;
    bool stale = flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 &&
                 S_ISREG(held.st_mode) && lstat(path.c_str(), &named) == 0 &&
                 named.st_ino == held.st_ino && named.st_dev == held.st_dev;
    if (stale) unlink(path.c_str());
    close(fd);
}

bool Refused() {
    if (filesKept) return false;
    errno = EROFS;
    return true;
}

}  // namespace

PlayerFileRead ReadPlayerFile(const char* path, uint8_t* bytes, size_t capacity, size_t& got) {
    got = 0;
    bool present = false;
    if (ReadHeldFile(path, bytes, capacity, got, present))
        return present ? PlayerFileRead::Loaded : PlayerFileRead::Missing;
    // Not waiting for a writer keeps a pipe of that name from stopping the game for good.
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return errno == ENOENT || errno == ENOTDIR ? PlayerFileRead::Missing
                                                   : PlayerFileRead::Unreadable;
    }
    struct stat status;
    // a directory, pipe or device of that name, or an I/O error
    bool readable =
        fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ReadUpTo(fd, bytes, capacity, got);
    close(fd);
    return readable ? PlayerFileRead::Loaded : PlayerFileRead::Unreadable;
}

bool WritePlayerFile(const char* path, const void* bytes, size_t count) {
    if (HeldInMemory()) {
        HoldFile(path, bytes, count);
        return true;
    }
    if (Refused()) return false;
    std::string target;
    if (!FinalTarget(path, target)) return false;
    // Like a plain open for writing, a file that exists but may not be written stays.
    if (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0) return false;
    std::string tempPath;
    int fd = CreateLockedTemp(target, tempPath);
    if (fd < 0) return false;
    const auto* data = static_cast<const uint8_t*>(bytes);
    bool written = fchmod(fd, NewFileMode(target.c_str())) == 0 && WriteAll(fd, data, count) &&
                   fsync(fd) == 0 && StorePlayerFileCopy(target, data, count);
    if (written) written = rename(tempPath.c_str(), target.c_str()) == 0;
    if (!written) DropFile(tempPath);
    // The lock goes with the descriptor, once the temporary has its final name or none; the
    // bytes were on disk before the rename, so the close has nothing left to lose.
    CloseKeepingErrno(fd);
    if (written) SyncDirectoryOf(target);
    return written;
}

bool KeepDamagedPlayerFile(const char* path, std::string& keptAs) {
    std::string damaged;
    if (HeldInMemory() && HeldOrDiskBytes(path, damaged)) {
        keptAs = std::string(path) + ".damaged";
        HoldFile(keptAs.c_str(), damaged.data(), damaged.size());
        return true;
    }
    if (Refused()) return false;
    std::string target;
    if (!FinalTarget(path, target)) return false;
    for (int copy = 1; copy <= DamagedCopyLimit; ++copy) {
        std::string kept = target + ".damaged";
        if (copy > 1) kept += "." + std::to_string(copy);
        // A second name for the file costs nothing however large it is; neither it nor the
        // copy where links are not to be had ever replaces a name that is taken.
        bool done = link(target.c_str(), kept.c_str()) == 0;
        if (!done && errno != EEXIST) done = CopyToNewFile(target, kept);
        if (!done && errno == EEXIST) continue;
        if (done) done = StoreKeptPlayerFile(kept);
        if (!done) return false;
        SyncDirectoryOf(kept);
        keptAs = kept;
        return true;
    }
    errno = EEXIST;
    return false;
}

void RemoveStalePlayerFileTemps(const char* path) {
    if (!filesKept || HeldInMemory())
        return;  // a directory that keeps no player files is not the game's to tidy
    std::string target;
    if (!FinalTarget(path, target)) return;
    std::string prefix = NameOf(TempPrefixOf(target));
    DIR* directory = opendir(DirectoryOf(target).c_str());
    if (directory == nullptr) return;
    while (const dirent* entry = readdir(directory)) {
        const char* name = entry->d_name;
        if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0) continue;
        if (IsTempSuffix(name + prefix.size())) RemoveUnlockedTemp(DirectoryOf(target) + name);
    }
    closedir(directory);
}

void SetPlayerFilesKept(bool kept) { filesKept = kept; }

bool PlayerFilesKept() { return filesKept || HeldInMemory(); }

void SetPlayerFileSteps(const PlayerFileSteps& replacement) { steps = replacement; }

PlayerFileSteps RealPlayerFileSteps() { return {RealCreateTemp, RealWrite}; }
