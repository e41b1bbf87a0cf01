// The server's small pieces, each over a table of cases: player names, request targets,
// static paths, the choice of board and the rate limit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "kit/daily_seed.h"
#include "server/daily_board.h"
#include "server/http_query.h"
#include "server/page.h"
#include "server/player_name.h"
#include "server/rate_limit.h"
#include "server/static_files.h"
#include "tests/server/server_process.h"
#include "tests/support/case_name.h"

namespace fs = std::filesystem;

namespace {

// raw is a std::string because one case holds a zero byte, which a plain C string would cut short.
// clean is compared only when accepted is true.
struct NameCase {
    const char* name;
    std::string raw;
    bool accepted;
    std::string clean;
};

// Where a letter b or a follows a \x escape, the literal is split in two, since the letter would
// otherwise be read as another hex digit. The last four rows are malformed UTF-8: a sequence cut
// short, "/" written in two bytes, the surrogate U+D800, and U+110000, one past the last code
// point.
const NameCase kNames[] = {
    {"plain", "Ann", true, "Ann"},
    {"trimmed", "  Ann Lee  ", true, "Ann Lee"},
    {"sixteen", "abcdefghijklmnop", true, "abcdefghijklmnop"},
    {"seventeen", "abcdefghijklmnopq", false, ""},
    {"empty", "", false, ""},
    {"only_spaces", "    ", false, ""},
    {"sql_quote", "x'); DROP--", true, "x'); DROP--"},
    {"html", "<b>&amp;</b>", true, "<b>&amp;</b>"},
    {"nul", std::string("a\0b", 3), false, ""},
    {"tab", "a\tb", false, ""},
    {"newline", "a\nb", false, ""},
    {"delete", "a\x7f", false, ""},
    {"c1_control", "a\xc2\x85", false, ""},
    {"right_to_left_override",
     "a\xe2\x80\xae"
     "b",
     false, ""},
    {"left_to_right_isolate",
     "a\xe2\x81\xa6"
     "b",
     false, ""},
    {"zero_width_space",
     "a\xe2\x80\x8b"
     "b",
     false, ""},
    {"byte_order_mark",
     "\xef\xbb\xbf"
     "a",
     false, ""},
    {"four_byte_emoji", "\xf0\x9f\x98\x80 Ann", true, "\xf0\x9f\x98\x80 Ann"},
    {"accents", "Zo\xc3\xab", true, "Zo\xc3\xab"},
    {"broken_utf8", "a\xc3", false, ""},
    {"overlong_slash", "a\xc0\xaf", false, ""},
    {"surrogate", "a\xed\xa0\x80", false, ""},
    {"beyond_unicode", "a\xf4\x90\x80\x80", false, ""},
};

class PlayerNames : public testing::TestWithParam<NameCase> {};

TEST_P(PlayerNames, AreTrimmedAndJudged) {
    std::string clean, why;
    EXPECT_EQ(CleanPlayerName(GetParam().raw, clean, why), GetParam().accepted) << why;
    if (GetParam().accepted) {
        EXPECT_EQ(clean, GetParam().clean);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, PlayerNames, testing::ValuesIn(kNames), CaseName());

// Sixteen emoji take 64 bytes and still pass; one more ASCII letter makes seventeen characters and
// fails, so the limit cannot be counting bytes.
TEST(PlayerNames, CountCharactersNotBytes) {
    std::string sixteenEmoji, clean, why;
    for (int i = 0; i < 16; ++i) sixteenEmoji += "\xf0\x9f\x98\x80";
    EXPECT_TRUE(CleanPlayerName(sixteenEmoji, clean, why));
    EXPECT_FALSE(CleanPlayerName(sixteenEmoji + "a", clean, why));
}

// Pins the decoding rules: "+" is a space, the first of two equal names wins, and a parameter
// without "=" is present with an empty value. An escape that is cut short (%4) or not hex (%zz)
// fails the whole target, in the path as in the parameters.
TEST(RequestTargets, DecodePathAndParameters) {
    RequestTarget target;
    ASSERT_TRUE(ParseTarget("/api/v1/games?name=Ann+Lee%21&x=1&name=Bob&flag", target));
    EXPECT_EQ(target.path, "/api/v1/games");
    EXPECT_EQ(target.params.at("name"), "Ann Lee!");
    EXPECT_EQ(target.params.at("x"), "1");
    EXPECT_EQ(target.params.at("flag"), "");
    EXPECT_FALSE(ParseTarget("/a?name=%4", target));
    EXPECT_FALSE(ParseTarget("/a%zz", target));
    // %00 decodes to a real zero byte rather than failing here; the "nul" row of kNames shows that
    // the name check refuses it. The expected string needs its explicit length of 3 for the same
    // reason.
    RequestTarget nul;
    ASSERT_TRUE(ParseTarget("/a?name=a%00b", nul));
    EXPECT_EQ(nul.params.at("name"), std::string("a\0b", 3));
}

struct PathCase {
    const char* name;
    const char* path;
    const char* file;  // relative to the web folder; empty: refused
};

// Apart from "missing", the refused rows with a leading slash and no backslash lead to files that
// SetUpTestSuite creates, so a refusal there cannot come from mere absence. "/sub/../game.js"
// would end inside the folder and is refused all the same: any ".." is enough in these cases.
const PathCase kPaths[] = {
    {"root_gives_index", "/", "index.html"},
    {"file", "/game.js", "game.js"},
    {"folder_gives_index", "/sub/", "sub/index.html"},
    {"folder_without_slash", "/sub", "sub/index.html"},
    {"parent", "/../secret.txt", ""},
    {"parent_inside", "/sub/../../secret.txt", ""},
    {"dot_inside_is_refused", "/sub/../game.js", ""},
    {"hidden", "/.hidden", ""},
    {"link_out", "/out.txt", ""},
    {"missing", "/nothing.js", ""},
    {"backslash", "/..\\secret.txt", ""},
    {"no_leading_slash", "game.js", ""},
};

class StaticPaths : public testing::TestWithParam<PathCase> {
protected:
    // Runs once before the first path case; the cases only read the tree, so they can share it.
    static void SetUpTestSuite() {
        const fs::path base = TempDirectory();
        fs::create_directories(base / "web/sub");
        for (const char* file :
             {"web/index.html", "web/game.js", "web/sub/index.html", "web/.hidden", "secret.txt"})
            std::ofstream(base / file) << "x";
        // The link's own name is harmless and lies in the web folder; only following it shows that
        // it leads outside.
        fs::create_symlink(base / "secret.txt", base / "web/out.txt");
    }
};

TEST_P(StaticPaths, StayInsideTheWebFolder) {
    // Canonical, so that a symlink in the temporary directory's own path cannot make the expected
    // file differ from the resolved one.
    const fs::path web = fs::canonical(fs::path(TempDirectory()) / "web");
    std::string file;
    const bool found = ResolveStaticPath(web.string(), GetParam().path, file);
    if (*GetParam().file == '\0') {
        EXPECT_FALSE(found) << file;
    } else {
        ASSERT_TRUE(found);
        EXPECT_EQ(file, (web / GetParam().file).string());
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, StaticPaths, testing::ValuesIn(kPaths), CaseName());

// Days are counted from 1970-01-01, and the test multiplies them by 86400 to get seconds.
struct BoardCase {
    const char* name;
    int32_t mode;
    int64_t seedDay;      // the day whose seed the game used; 0: some other seed
    int64_t recordedDay;  // when the replay says it was played
    int64_t today;
    const char* board;
    int64_t boardDay;
};

constexpr int64_t kDay = 20801;  // 2026-12-14

// A daily game here needs mode 0, a day's seed, a recorded date at most one day off that day, and
// arrival no later than the day after. Sent on kDay + 1 it still counts for kDay; on kDay + 2 it
// falls back to the normal board. Mode 1 stays on the long board even with a daily seed.
const BoardCase kBoards[] = {
    {"normal", 0, 0, kDay, kDay, "normal", 0},
    {"long", 1, 0, kDay, kDay, "long", 0},
    {"long_with_daily_seed", 1, kDay, kDay, kDay, "long", 0},
    {"daily_same_day", 0, kDay, kDay, kDay, "daily", kDay},
    {"daily_sent_next_day", 0, kDay, kDay, kDay + 1, "daily", kDay},
    {"daily_recorded_a_day_early", 0, kDay, kDay - 1, kDay, "daily", kDay},
    {"daily_recorded_a_day_late", 0, kDay, kDay + 1, kDay + 1, "daily", kDay},
    {"daily_sent_two_days_late", 0, kDay, kDay, kDay + 2, "normal", 0},
    {"daily_recorded_two_days_off", 0, kDay, kDay + 2, kDay + 2, "normal", 0},
};

class Boards : public testing::TestWithParam<BoardCase> {};

TEST_P(Boards, TakeTheGamesTheirRulesAllow) {
    ReplayFile replay;
    replay.mode = GetParam().mode;
    replay.seed = GetParam().seedDay ? DailySeed(GetParam().seedDay) : 12345;
    // The replay is dated noon of its day while the server's time is ten minutes past midnight. In
    // the same-day cases the game is thus dated 11 hours 50 minutes ahead, and must still be
    // judged by whole days.
    replay.date = GetParam().recordedDay * 86400 + 43200;
    const BoardChoice choice = ChooseBoard(replay, GetParam().today * 86400 + 600);
    EXPECT_EQ(choice.board, GetParam().board);
    // Only the daily board carries a day; for the others the text must be empty.
    EXPECT_EQ(choice.day, GetParam().boardDay ? DayText(GetParam().boardDay) : "");
}

INSTANTIATE_TEST_SUITE_P(Games, Boards, testing::ValuesIn(kBoards), CaseName());

// The time is passed in, so the refill is tested without sleeping. Ten a minute is one every 60 /
// 10 = 6 seconds: the first ten pass at once, the eleventh is refused, and six seconds later
// exactly one more passes.
TEST(RateLimit, AllowsTheRateAndRefillsOverTime) {
    RateLimiter limiter(10);
    const auto start = RateLimiter::Clock::now();
    int retry = 0;
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(limiter.Allow("a", start, retry)) << i;
    EXPECT_FALSE(limiter.Allow("a", start, retry));
    EXPECT_EQ(retry, 6);                            // one more every six seconds
    EXPECT_TRUE(limiter.Allow("b", start, retry));  // another address has its own
    EXPECT_TRUE(limiter.Allow("a", start + std::chrono::seconds(6), retry));
    EXPECT_FALSE(limiter.Allow("a", start + std::chrono::seconds(6), retry));
}

// Each call gives the same instant, so no refill over time can explain the thousand passes.
TEST(RateLimit, ZeroMeansNoLimit) {
    RateLimiter limiter(0);
    int retry = 0;
    for (int i = 0; i < 1000; ++i) EXPECT_TRUE(limiter.Allow("a", {}, retry));
}

// The "&" of an entity just produced must not be escaped again: "<" becomes "&lt;", not
// "&amp;lt;".
TEST(Page, EscapesWhatPlayersWrite) {
    EXPECT_EQ(HtmlEscape("<script>\"a\" & 'b'</script>"),
              "&lt;script&gt;&quot;a&quot; &amp; &#39;b&#39;&lt;/script&gt;");
}

}  // namespace
