// Writes a recorded game into replays/ and tidies the directory after it.
#include "screens/replay_keeper.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/player_file.h"
#include "screens/high_score_file.h"
#include "screens/kept_replays.h"
#include "screens/screens.h"

namespace {

std::string InReplays(const std::string& name) {
    return std::string(KeptReplayDirectory) + "/" + name;
}

// The next turn of its minute, so that no kept game is replaced and the names keep the order
// the games were played in.
std::string FreeReplayPath(const ReplayFile& replay) {
    std::vector<std::string> names;
    ListPlayerDirectory(KeptReplayDirectory, names);
    return InReplays(KeptReplayName(replay, NextTurnInMinute(replay, names)));
}

// The scores standing in a table; false when a table is there but cannot be read, so that no
// replay behind it is taken for one whose score has gone.
bool StandingScores(const char* path, int32_t table[HighScoreEntries]) {
    for (int32_t line = 0; line < HighScoreEntries; ++line) table[line] = -1;
    HighScoreRead read = ReadHighScoreFile(path, table);
    return read == HighScoreLoaded || read == HighScoreMissing;
}

void DropReplaysNoLongerKept() {
    int32_t normalTable[HighScoreEntries];
    int32_t longTable[HighScoreEntries];
    if (!StandingScores("hs.dat", normalTable) || !StandingScores("hs2.dat", longTable)) return;
    std::vector<std::string> names;
    if (!ListPlayerDirectory(KeptReplayDirectory, names)) return;
    for (const std::string& name : ReplaysToDrop(names, normalTable, longTable))
        RemovePlayerFile(InReplays(name).c_str());
}

}  // namespace

bool KeepRecordedGame(const ReplayFile& replay) {
    if (!PlayerFilesKept()) return false;
    const std::vector<uint8_t> bytes = EncodeReplay(replay);
    const std::string path = FreeReplayPath(replay);
    bool saved = MakePlayerDirectory(KeptReplayDirectory) &&
                 WritePlayerFile(path.c_str(), bytes.data(), bytes.size());
    if (!saved) {
        std::fprintf(stderr, "brumblox: the game just played was not kept in %s: %s\n",
                     path.c_str(), std::strerror(errno));
        return false;
    }
    DropReplaysNoLongerKept();
    return true;
}

std::string BestKeptReplayIn(const std::string& directory, int32_t mode) {
    const std::string replays = directory + "/" + KeptReplayDirectory;
    std::vector<std::string> names;
    if (!ListPlayerDirectory(replays.c_str(), names)) return "";
    const std::string name = BestKeptReplay(names, mode);
    return name.empty() ? name : replays + "/" + name;
}

std::string KeptReplayOfTopScore(int32_t mode) {
    const char* tablePath = HighScoreFileName(mode);
    int32_t table[HighScoreEntries];
    if (ReadHighScoreFile(tablePath, table) != HighScoreLoaded) {
        std::fprintf(stderr, "brumblox: no top score to watch: %s holds no scores\n", tablePath);
        return std::string();
    }
    std::vector<std::string> names;
    ListPlayerDirectory(KeptReplayDirectory, names);
    const std::string name = ReplayBehindTopScore(names, mode, table[0]);
    if (name.empty()) {
        std::fprintf(stderr, "brumblox: the game behind the top score %d (%s) is not kept in %s/\n",
                     table[0], tablePath, KeptReplayDirectory);
        return std::string();
    }
    return InReplays(name);
}
