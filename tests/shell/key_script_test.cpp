// brumblox-replay's key scripts: pass ranges, key names, comments, and the faults it reports
// with their line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/kit.h"
#include "tests/support/case_name.h"
#include "tools/replay/key_script.h"

namespace {

// Runs short scripts through ParseKeyScript and compares the spans it fills, or the error text it
// leaves, with a table. One table pairs scripts that must parse with their spans in script order.
// The other pairs scripts that must be refused with a part of the message. The last test asks
// KeyCodeByName directly, since an unknown name comes back from it as a value, -1, and not as an
// error text.
struct ScriptCase {
    const char* name;
    const char* text;
    std::vector<HeadlessKeySpan> spans;
};

bool SameSpans(const std::vector<HeadlessKeySpan>& a, const std::vector<HeadlessKeySpan>& b) {
    // The sizes come first because the loop indexes b by a's positions and would read past the end
    // of a shorter b.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].from != b[i].from || a[i].to != b[i].to || a[i].keys != b[i].keys) return false;
    return true;
}

class KeyScript : public testing::TestWithParam<ScriptCase> {};

TEST_P(KeyScript, ReadsEveryLine) {
    std::vector<HeadlessKeySpan> spans;
    std::string error;
    // Asserted, so that a refused script ends the test with its error text and its spans are not
    // compared.
    ASSERT_TRUE(ParseKeyScript(GetParam().text, spans, error)) << error;
    EXPECT_TRUE(SameSpans(spans, GetParam().spans));
}

// A lone pass is a range of one: "5 enter" gives from 5, to 5. Overlapping lines stay two spans,
// so pass 5 lies both in 1-10 with Up and in 5-5 with Space.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyScript,
    testing::Values(ScriptCase{"Empty", "", {}},
                    ScriptCase{"OnlyComments", "# nothing held\n\n   # still nothing\n", {}},
                    ScriptCase{"SinglePass", "5 enter", {{5, 5, {KeyEnter}}}},
                    ScriptCase{"Range", "1-70 down", {{1, 70, {KeyDown}}}},
                    ScriptCase{"EveryKeyName",
                               "3 enter space up down left right",
                               {{3, 3, {KeyEnter, KeySpace, KeyUp, KeyDown, KeyLeft, KeyRight}}}},
                    ScriptCase{"TrailingComment", "2-4 space # bite", {{2, 4, {KeySpace}}}},
                    ScriptCase{"CrLfAndTabs",
                               "1\tleft\r\n2-3  right \r\n",
                               {{1, 1, {KeyLeft}}, {2, 3, {KeyRight}}}},
                    ScriptCase{"OverlapsKeptApart",
                               "1-10 up\n5 space\n",
                               {{1, 10, {KeyUp}}, {5, 5, {KeySpace}}}}),
    CaseName());

struct FaultCase {
    const char* name;
    const char* text;
    const char* message;
};

class KeyScriptFault : public testing::TestWithParam<FaultCase> {};

TEST_P(KeyScriptFault, NamesTheLineAndTheFault) {
    std::vector<HeadlessKeySpan> spans;
    std::string error;
    EXPECT_FALSE(ParseKeyScript(GetParam().text, spans, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyScriptFault,
    testing::Values(FaultCase{"UnknownKey", "1 enter\n2 escape\n", "line 2: unknown key 'escape'"},
                    FaultCase{"KeyNamesAreLowerCase", "1 Enter", "line 1: unknown key 'Enter'"},
                    FaultCase{"PassZero", "0 up", "line 1: bad pass range '0'"},
                    FaultCase{"Backwards", "# fine\n9-3 up", "line 2: bad pass range '9-3'"},
                    FaultCase{"NotANumber", "x up", "bad pass range 'x'"},
                    FaultCase{"OpenRange", "3- up", "bad pass range '3-'"},
                    FaultCase{"NoKey", "4-6 # later", "line 1: no key after the pass range"}),
    CaseName());

TEST(KeyScriptNames, UnknownNameIsMinusOne) {
    EXPECT_EQ(KeyCodeByName("space"), KeySpace);
    EXPECT_EQ(KeyCodeByName("tab"), -1);
    EXPECT_EQ(KeyCodeByName(""), -1);
}

}  // namespace
