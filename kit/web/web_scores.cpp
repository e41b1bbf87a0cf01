// The high-score files in the browser: the game reads and writes hs.dat and hs2.dat in its
// working directory as everywhere; the page keeps a copy of each in its local storage, put back
// before the game starts and saved again after every change.
#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/web/web_page.h"

namespace {

constexpr const char* kScoreFiles[] = {"hs.dat", "hs2.dat"};
std::vector<char> saved[2];  // what the storage holds, as last written or read

std::vector<char> ReadFileBytes(const char* name) {
    std::ifstream file(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

EM_JS(void, JsStoreScores, (const char* name, const char* bytes, int size),
      { Module.scores.store(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)); });
EM_JS(int, JsRestoreScores, (const char* name),
      { return Module.scores.restore(UTF8ToString(name)) ? 1 : 0; });

}  // namespace

void WebRestoreScores() {
    for (int i = 0; i < 2; ++i) {
        JsRestoreScores(kScoreFiles[i]);
        saved[i] = ReadFileBytes(kScoreFiles[i]);
    }
}

void WebSaveChangedScores() {
    for (int i = 0; i < 2; ++i) {
        std::vector<char> now = ReadFileBytes(kScoreFiles[i]);
        if (now.empty() || now == saved[i]) continue;
        JsStoreScores(kScoreFiles[i], now.data(), static_cast<int>(now.size()));
        saved[i] = std::move(now);
    }
}
