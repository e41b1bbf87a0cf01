// Loading and saving the high-score table for the ranking screen: a damaged file is kept aside
// before a fresh table replaces it, a file that cannot be read is never replaced, and a score
// that could not be saved says so.
#include "screens/high_score_save.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/player_file.h"

namespace {

bool saveLost = false;

void ReportLost(const char* path, const char* why) {
    std::fprintf(stderr, "brumblox: %s: the new score could not be saved: %s\n", path, why);
    saveLost = true;
}

}  // namespace

HighScoreRead LoadHighScoreTable(const char* path, int32_t table[HighScoreEntries]) {
    HighScoreRead read = ReadHighScoreFile(path, table);
    if (read == HighScoreDamaged) {
        std::fprintf(stderr, "brumblox: %s: damaged (not three scores best first), not used\n",
                     path);
    } else if (read == HighScoreUnreadable) {
        std::fprintf(stderr, "brumblox: %s: cannot be read (not a regular file?), not used\n",
                     path);
    }
    return read;
}

void SaveHighScoreTable(const char* path, const int32_t table[HighScoreEntries],
                        HighScoreRead read) {
    saveLost = false;
    // Start-up said once that player files are not kept; the screen still says it of this score.
    if (!PlayerFilesKept()) {
        saveLost = true;
        return;
    }
    // Something there that cannot be read may still be the player's: it stays as it is.
    if (read == HighScoreUnreadable) return ReportLost(path, "the file there cannot be read");
    std::string keptAs;
    if (read == HighScoreDamaged) {
        if (!KeepDamagedPlayerFile(path, keptAs)) return ReportLost(path, std::strerror(errno));
        std::fprintf(stderr, "brumblox: %s: the damaged file is kept as %s\n", path,
                     keptAs.c_str());
    }
    if (!WriteHighScoreFile(path, table)) ReportLost(path, std::strerror(errno));
}

bool HighScoreSaveLost() { return saveLost; }

void ForgetHighScoreSave() { saveLost = false; }
