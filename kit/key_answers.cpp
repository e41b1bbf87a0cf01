// Recording and playing back KeyHeld's answers as runs of passes with the same answers.
#include "kit/key_answers.h"

#include "kit/kit.h"

namespace {

enum class Mode { Live, Recording, Playing };

Mode mode = Mode::Live;
uint8_t passKeys = 0;  // recording: what was answered held this pass; playing: what to answer
std::vector<KeyAnswerRun> runs;
size_t playRun = 0;
int32_t playedInRun = 0;  // passes of runs[playRun] already begun

constexpr int32_t kKeyOrder[kReplayKeyBits] = {KeyEnter, KeySpace, KeyUp,
                                               KeyDown,  KeyLeft,  KeyRight};

void KeepPass(uint8_t keys) {
    if (!runs.empty() && runs.back().keys == keys) {
        runs.back().passes += 1;
        return;
    }
    runs.push_back({keys, 1});
}

// Playing: takes the answers of the next pass, or none once the runs are used up.
void NextPlayedPass() {
    passKeys = 0;
    while (playRun < runs.size() && playedInRun >= runs[playRun].passes) {
        ++playRun;
        playedInRun = 0;
    }
    if (playRun == runs.size()) return;
    passKeys = runs[playRun].keys;
    playedInRun += 1;
}

}  // namespace

int32_t KeyAnswerBit(int32_t key) {
    for (int32_t bit = 0; bit < kReplayKeyBits; ++bit) {
        if (kKeyOrder[bit] == key) return bit;
    }
    return -1;
}

int32_t AnswerKey(int32_t key, int32_t live) {
    if (mode == Mode::Live) return live;
    const int32_t bit = KeyAnswerBit(key);
    if (mode == Mode::Playing) return bit >= 0 && ((passKeys >> bit) & 1) != 0 ? 1 : 0;
    if (live != 0 && bit >= 0) passKeys |= static_cast<uint8_t>(1u << bit);
    return live;
}

void StartKeyAnswerLog() {
    mode = Mode::Recording;
    runs.clear();
    passKeys = 0;
}

void BeginKeyAnswerPass() {
    if (mode == Mode::Recording) {
        KeepPass(passKeys);
        passKeys = 0;
    }
    if (mode == Mode::Playing) NextPlayedPass();
}

std::vector<KeyAnswerRun> KeyAnswerLog() {
    std::vector<KeyAnswerRun> log = runs;
    if (mode != Mode::Recording) return log;
    if (!log.empty() && log.back().keys == passKeys) {
        log.back().passes += 1;
    } else {
        log.push_back({passKeys, 1});
    }
    return log;
}

void PlayKeyAnswers(const std::vector<KeyAnswerRun>& played) {
    mode = Mode::Playing;
    runs = played;
    playRun = 0;
    playedInRun = 0;
    NextPlayedPass();
}

void StopKeyAnswers() {
    mode = Mode::Live;
    runs.clear();
    passKeys = 0;
}
