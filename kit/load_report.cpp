// Load failures on stderr, and the count of pictures that did load.
#include "kit/load_report.h"

#include <cstdio>
#include <string>

#include "archive/file_layer.h"
#include "base/platform_file.h"

namespace {

// Writes load failures to stderr and keeps one process-wide count of loaded pictures, raised only
// by CountLoadedPicture. The no-picture report does not read that count: the caller decides when
// it is due, and the places searched are worked out afresh from the asset path.
int loadedPictures = 0;

// The folder of a relative asset path, from the working directory.
std::string LooseFolder(const std::string& assetPath) {
    // Either separator counts, and the last one stays in the folder: "graphic\Field2.png" gives
    // "graphic\", while a bare file name gives the working directory itself.
    const size_t last = assetPath.find_last_of("\\/");
    const std::string folder = last == std::string::npos ? "" : assetPath.substr(0, last + 1);
    return PlatformPathText(PlatformCurrentDirectory() + "\\" + folder);
}

}  // namespace

void ReportLoadFailure(const char* path, const std::string& reason) {
    std::fprintf(stderr, "brumblox: cannot load %s: %s\n", path != nullptr ? path : "(no path)",
                 reason.c_str());
}

int LoadedPictureCount() { return loadedPictures; }

void CountLoadedPicture() { ++loadedPictures; }

void ReportNoPictureLoaded(const char* assetPath) {
    // A null path becomes an empty one, since a std::string must not be built from null.
    const std::string path = assetPath != nullptr ? assetPath : "";
    std::string archives;
    for (const std::string& candidate : ArchiveCandidates(path.c_str())) {
        archives += (archives.empty() ? "" : ", ") + PlatformPathText(candidate);
    }
    std::fprintf(stderr,
                 "brumblox: no picture could be loaded, so the game has nothing to show\n"
                 "brumblox: working directory: %s\n"
                 "brumblox: archives tried: %s\n"
                 "brumblox: loose files tried in: %s\n",
                 PlatformCurrentDirectory().c_str(), archives.empty() ? "none" : archives.c_str(),
                 LooseFolder(path).c_str());
}
