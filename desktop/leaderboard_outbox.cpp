/*
 * Keeps replays as files until they are dealt with. PutInOutbox picks an unused name, makes the
 * directories and writes the bytes, and GamesInOutbox reads the files back as the same kind of
 * object. The path in an OutboxGame ties a game to its file: it is handed to TakeFromOutbox when
 * the file should go. A game that could not be written still carries its bytes, so it can be sent,
 * but not after a restart.
 */
#include "desktop/leaderboard_outbox.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <utility>

#include "base/player_file.h"

namespace {

constexpr size_t kLargestReplay = 64 * 1024;  // the most the server reads

// game-<milliseconds since 1970>[-n].bxr: names sort in the order the games were played.
std::string FreeOutboxName(const std::vector<std::string>& taken) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string stem =
        "game-" +
        std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    std::string name = stem + ".bxr";
    // Two games in the same millisecond get different names: if "game-5000.bxr" is taken, the next
    // is "game-5000-2.bxr", then "game-5000-3.bxr".
    for (int turn = 2; std::find(taken.begin(), taken.end(), name) != taken.end(); ++turn)
        name = stem + "-" + std::to_string(turn) + ".bxr";
    return name;
}

bool IsReplayName(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".bxr") == 0;
}

}  // namespace

OutboxGame PutInOutbox(const std::vector<uint8_t>& bytes) {
    OutboxGame game{"", bytes};
    std::vector<std::string> taken;
    ListPlayerDirectory(kOutboxDirectory, taken);
    const std::string path = std::string(kOutboxDirectory) + "/" + FreeOutboxName(taken);
    // The outer directory is made before the one inside it, and && stops at the first step that
    // fails.
    const bool written = MakePlayerDirectory("replays") && MakePlayerDirectory(kOutboxDirectory) &&
                         WritePlayerFile(path.c_str(), bytes.data(), bytes.size());
    if (written)
        game.path = path;
    else
        std::fprintf(stderr, "brumblox: the game to send could not wait in %s: %s\n", path.c_str(),
                     std::strerror(errno));
    return game;
}

std::vector<OutboxGame> GamesInOutbox() {
    std::vector<std::string> names;
    std::vector<OutboxGame> games;
    if (!ListPlayerDirectory(kOutboxDirectory, names)) return games;
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (!IsReplayName(name)) continue;
        // The spare byte tells a replay of exactly 65,536 bytes, which is kept, from a longer
        // file, which is passed over.
        OutboxGame game{std::string(kOutboxDirectory) + "/" + name,
                        std::vector<uint8_t>(kLargestReplay + 1)};
        size_t got = 0;
        if (ReadPlayerFile(game.path.c_str(), game.bytes.data(), game.bytes.size(), got) !=
                PlayerFileRead::Loaded ||
            got > kLargestReplay)
            continue;
        // The buffer has to shrink to what was read, because its size is the length that gets
        // posted.
        game.bytes.resize(got);
        games.push_back(std::move(game));
    }
    return games;
}

void TakeFromOutbox(const std::string& path) {
    // An empty path belongs to a game that was sent from memory, so there is no file to remove.
    if (!path.empty()) RemovePlayerFile(path.c_str());
}
