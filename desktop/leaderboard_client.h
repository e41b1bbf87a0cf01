// The desktop game's leaderboard client: when the settings file names a server and a name, each
// finished game's replay is posted there on a thread of its own (libcurl), so that no frame
// waits for the network. A game waits in the outbox (desktop/leaderboard_outbox.h) until the
// server has it; what is still there at the next start is sent then. Without both settings
// nothing here runs and nothing touches the network.
//
//   StartLeaderboardClient(server, name);          // after the move into the player's directory
//   SendToLeaderboard(bytes);                      // each finished game
//   note = TakeLeaderboardNote();                  // once a pass: "SENT: #12 TODAY" or ""
//   StopLeaderboardClient();                       // what is unsent stays in the outbox
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// True when the client runs: both settings given and the server an http:// or https:// address
// (anything else costs one line on stderr). The games in the outbox are queued.
bool StartLeaderboardClient(const std::string& server, const std::string& name);
bool LeaderboardClientRunning();

// A finished game's replay: into the outbox, then queued for sending. Nothing while stopped.
void SendToLeaderboard(const std::vector<uint8_t>& replay);

// On the game's thread: takes the answers that came back since the last call (a sent game
// leaves the outbox; each failure costs one line on stderr) and returns the note for the last
// game sent, or "" when none was.
std::string TakeLeaderboardNote();

// Ends the sending (a transfer under way is cut short) and waits for the thread.
void StopLeaderboardClient();

// For tests: blocks until every queued game has an answer taken by TakeLeaderboardNote's next
// call, or the seconds have passed; false on time-out.
bool WaitForLeaderboardAnswers(int seconds);
