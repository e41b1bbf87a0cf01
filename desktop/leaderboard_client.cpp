// The sending thread and its queue. The thread only talks to the server; the outbox and stderr
// are the game's thread's, in TakeLeaderboardNote, so the player files keep one caller.
#include "desktop/leaderboard_client.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include "desktop/leaderboard_answer.h"
#include "desktop/leaderboard_outbox.h"

namespace {

constexpr long kConnectSeconds = 5;
constexpr long kTransferSeconds = 20;

struct Answer {
    std::string outboxPath;
    SendResult result;
};

// Both addresses are written before the thread starts and not while it runs, so the thread reads
// gamesAddress without the lock.
std::string serverAddress;
std::string gamesAddress;  // where games are posted, the name escaped
std::thread sender;
// Guards queue, answers and underWay, which both threads use. running is left out: the sending
// thread never touches it.
std::mutex lock;
// Serves two kinds of waiter, the thread waiting for a game or the end and
// WaitForLeaderboardAnswers waiting for the last answer, hence notify_all throughout.
std::condition_variable changed;
std::deque<OutboxGame> queue;
std::vector<Answer> answers;
int underWay = 0;  // taken from the queue, answer not yet in
// Atomic because StopWhenEnding reads it in the middle of a transfer, when the lock is not held.
std::atomic<bool> stopping{false};
bool running = false;

// libcurl may deliver the body in several pieces, so each is appended. Returning anything but the
// size given would make it abort the transfer.
size_t KeepBody(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// Asked now and then during a transfer: non-zero cuts it short when the game is ending.
int StopWhenEnding(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return stopping.load() ? 1 : 0;
}

// Only http and https, no redirection to anywhere the player did not name, the certificate
// and host checked (libcurl's default, set here so that it stays so).
void SetTransferOptions(CURL* curl, const std::vector<uint8_t>& bytes, curl_slist* headers,
                        std::string& body) {
    curl_easy_setopt(curl, CURLOPT_URL, gamesAddress.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its time-outs, which does not suit a transfer outside
    // the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTransferSeconds);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl does not copy these bytes, so they must outlive the transfer. The size is set as
    // well because replay bytes may contain zeros, where a length taken from the text would end.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, bytes.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // Without this libcurl never calls the progress function, and StopWhenEnding could not cut a
    // transfer short.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, StopWhenEnding);
}

SendResult Post(const std::vector<uint8_t>& bytes) {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) return ReadSendAnswer(0, "", "libcurl could not start a transfer");
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/octet-stream");
    std::string body;
    SetTransferOptions(curl, bytes, headers, body);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    // After a failed transfer status stays 0, which ReadSendAnswer takes as no answer, with
    // libcurl's error text as the reason.
    if (code == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return ReadSendAnswer(status, body, curl_easy_strerror(code));
}

void SendQueuedGames() {
    std::unique_lock<std::mutex> held(lock);
    while (true) {
        changed.wait(held, [] { return stopping.load() || !queue.empty(); });
        // The end wins over games still queued; those with a file in the outbox are found again at
        // the next start.
        if (stopping.load()) return;
        OutboxGame game = std::move(queue.front());
        queue.pop_front();
        // Counted before the lock is released, so that WaitForLeaderboardAnswers cannot see an
        // empty queue and take a game still being sent for finished.
        ++underWay;
        // The transfer runs without the lock; otherwise Queue and TakeLeaderboardNote would hold
        // up the game's thread for as long as kTransferSeconds.
        held.unlock();
        SendResult result = Post(game.bytes);
        held.lock();
        --underWay;
        answers.push_back({game.path, std::move(result)});
        changed.notify_all();
    }
}

void Queue(OutboxGame game) {
    {
        std::lock_guard<std::mutex> held(lock);
        queue.push_back(std::move(game));
    }
    changed.notify_all();
}

std::string EscapedName(const std::string& name) {
    char* escaped = curl_easy_escape(nullptr, name.c_str(), static_cast<int>(name.size()));
    std::string text = escaped != nullptr ? escaped : "";
    // The escaped text is libcurl's memory and goes back through curl_free, which accepts null.
    curl_free(escaped);
    return text;
}

}  // namespace

bool StartLeaderboardClient(const std::string& server, const std::string& name) {
    if (running || server.empty() || name.empty()) return false;
    if (!LeaderboardAddressAllowed(server)) {
        std::fprintf(stderr,
                     "brumblox: the leaderboard server \"%s\" is not an http:// or https:// "
                     "address: no game is sent\n",
                     server.c_str());
        return false;
    }
    // Must come before the other libcurl calls, the escaping of the name included, and before the
    // thread exists.
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return false;
    serverAddress = server;
    gamesAddress = GamesAddress(server, EscapedName(name));
    // An earlier StopLeaderboardClient leaves this true, and the new thread would then end at
    // once.
    stopping = false;
    running = true;
    for (OutboxGame& game : GamesInOutbox()) Queue(std::move(game));
    sender = std::thread(SendQueuedGames);
    return true;
}

bool LeaderboardClientRunning() { return running; }

void SendToLeaderboard(const std::vector<uint8_t>& replay) {
    // The file is written before the game is queued, so a game that ends during the transfer still
    // has its replay on disk.
    if (running) Queue(PutInOutbox(replay));
}

std::string TakeLeaderboardNote() {
    std::vector<Answer> taken;
    {
        std::lock_guard<std::mutex> held(lock);
        // Swapping keeps the lock short: files are removed and messages printed after it is
        // released.
        taken.swap(answers);
    }
    std::string note;
    for (const Answer& answer : taken) {
        const SendResult& result = answer.result;
        if (result.outcome == SendOutcome::Sent) note = SentNote(result);
        // A Failed game keeps its file but is not queued again in this run; GamesInOutbox picks it
        // up at the next start.
        if (result.outcome != SendOutcome::Failed) TakeFromOutbox(answer.outboxPath);
        if (result.outcome == SendOutcome::Refused)
            std::fprintf(stderr, "brumblox: %s did not take a game: %s; it is dropped\n",
                         serverAddress.c_str(), result.why.c_str());
        else if (result.outcome == SendOutcome::Failed)
            std::fprintf(stderr, "brumblox: a game was not sent to %s: %s; it waits in %s/\n",
                         serverAddress.c_str(), result.why.c_str(), kOutboxDirectory);
    }
    return note;
}

void StopLeaderboardClient() {
    if (!running) return;
    stopping = true;
    changed.notify_all();
    // StopWhenEnding now returns 1, so a transfer under way ends with status 0 and counts as
    // Failed: its file stays.
    sender.join();
    TakeLeaderboardNote();  // games the server has leave the outbox now, not at the next start
    std::lock_guard<std::mutex> held(lock);
    // Only the copies in memory go. Left here, they would be queued a second time by a new start,
    // which reads the same games from the outbox.
    queue.clear();
    answers.clear();
    running = false;
    // Safe only after the join, when no transfer can be using libcurl.
    curl_global_cleanup();
}

bool WaitForLeaderboardAnswers(int seconds) {
    std::unique_lock<std::mutex> held(lock);
    return changed.wait_for(held, std::chrono::seconds(seconds),
                            [] { return queue.empty() && underWay == 0; });
}
