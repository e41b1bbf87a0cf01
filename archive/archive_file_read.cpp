// The one read an archive file's server performs for the reader: a seek only when the file is
// not already there, then exactly the bytes asked for.
#include "archive/archive_file.h"

bool ArchiveFile::ServeRead() {
    if (filePosition_ != static_cast<int64_t>(offset_)) {
        ++seeks_;
        if (!PlatformSeek(file_, static_cast<int64_t>(offset_))) {
            filePosition_ = -1;
            return false;
        }
        filePosition_ = static_cast<int64_t>(offset_);
    }
    const int64_t got = PlatformRead(file_, buffer_, static_cast<int64_t>(count_));
    filePosition_ = got < 0 ? -1 : filePosition_ + got;
    return got == static_cast<int64_t>(count_);
}
