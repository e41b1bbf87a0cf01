// The game binary: the game on the SDL kit, which paces each pass itself. 0 after a normal end
// (or --help, --version), 2 for a bad command line, -1 when the kit cannot start, 1 when not one
// picture loaded or, watching, when the replay cannot be watched. An installed game first moves
// into the player's own directory, where it keeps the scores and sees the archives. Every game
// played is recorded and kept in replays/ there (shell/kept_games.h); a watched one
// (shell/watch_window.h) writes nothing.
// The player's settings (desktop/settings_file.h) are read first and handed to the SDL kit, the
// options given for this run on top; what the player changes in the pause panel is saved. With
// --daily the generator starts with the day's seed, so the normal game played is the daily
// game. When the settings name a leaderboard, each finished game is sent there
// (desktop/leaderboard_client.h) and a note says where it stands.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "desktop/command_line.h"
#include "desktop/leaderboard_client.h"
#include "desktop/player_directory.h"
#include "desktop/settings_file.h"
#include "kit/daily_seed.h"
#include "kit/load_report.h"
#include "kit/sdl/sdl_front_end.h"
#include "shell/game_main.h"
#include "shell/kept_games.h"
#include "shell/scene_pad_actions.h"
#include "shell/watch_window.h"

namespace {

std::string settingsPath;      // empty: no place for the settings, nothing is saved
PlayerSettings savedSettings;  // what the file holds, options for one run left out

void SaveChangedSettings(const PlayerSettings& before, const PlayerSettings& after) {
    savedSettings = WithChanges(savedSettings, before, after);
    SaveSettingsFile(settingsPath, savedSettings);
}

// Read before the installed game moves into the player's directory, where a relative
// --settings FILE would no longer be found.
void UseSettings(const CommandLine& line) {
    std::error_code failure;
    settingsPath = line.settingsFile.empty()
                       ? SettingsFileFor(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"),
                                         !InstalledDataDirectory().empty())
                       : std::filesystem::absolute(line.settingsFile, failure).string();
    if (!settingsPath.empty()) savedSettings = ReadSettingsFile(settingsPath, IsKeyName);
    PlayerSettings forThisRun = settingsPath.empty() ? DefaultPlayerSettings() : savedSettings;
    if (line.fullscreen) forThisRun.fullscreen = true;
    if (line.windowScale > 0) forThisRun.scale = line.windowScale;
    UsePlayerSettings(forThisRun);
    SetMutedAtStart(line.mute);
    if (!settingsPath.empty()) WhenSettingsChanged(SaveChangedSettings);
}

void SendFinishedGame(const ReplayFile& replay) { SendToLeaderboard(EncodeReplay(replay)); }

// Off unless the settings file names both a server and a name: no network at all otherwise.
void StartSendingGames() {
    if (StartLeaderboardClient(savedSettings.leaderboardServer, savedSettings.leaderboardName))
        WhenGameFinished(SendFinishedGame);
}

void ShowLeaderboardNote() {
    const std::string note = TakeLeaderboardNote();
    if (!note.empty()) ShowNoteMark(note);
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line;
    const CommandLineOutcome outcome = ReadCommandLine(argc, argv, line);
    if (outcome == CommandLineOutcome::Done) return 0;
    if (outcome == CommandLineOutcome::Refused) return 2;
    UseSettings(line);
    if (!line.watchFile.empty() || !line.watchBest.empty()) {
        ReplayFile replay;  // a file named from where the game was started, before it moves
        if (!line.watchFile.empty() && !LoadReplayToWatch(line.watchFile, replay)) return 1;
        StartWatchingInPlayerDirectory();
        if (line.watchFile.empty() && !LoadBestReplay(line.watchBest, replay)) return 1;
        return WatchInWindow(replay);
    }
    if (line.daily) UseStartSeed(DailySeed(UtcDayOf(std::time(nullptr))));
    StartInPlayerDirectory();
    if (GameStart() != 0) return -1;
    // Without a single picture the window would stay black: refuse, and say where we looked.
    if (LoadedPictureCount() == 0) {
        ReportNoPictureLoaded("graphic\\Field2.png");
        GameStop();
        return 1;
    }
    StartKeepingGames();
    StartSendingGames();
    // Each frame starts with the pad's buttons named for the scene the game is in.
    do {
        SetPadActionsForScene();
        ShowLeaderboardNote();
    } while (RunKeptFrame());
    KeepGameUnderWay();  // the window closed mid-game
    StopLeaderboardClient();
    GameStop();
    return 0;
}
