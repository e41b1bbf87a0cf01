// Path normalisation against a fixed working directory: the POSIX root in the part of the drive.
#include <gtest/gtest.h>

#include <string>

#include "archive/path_normalize.h"

namespace {

// Checks NormalizePathIn, which joins a path to a working directory and gives an absolute path
// with backslashes. The directory is an argument, so the results do not depend on where the tests
// run. Each table row is one call; a separate test covers the comparison that ignores case.
struct NormalizeCase {
    const char* name;
    const char* workingDirectory;
    const char* path;
    const char* expected;
};

// Only a whole ".." before the last component steps up; the last one is taken as a file name, so
// "sub/.." keeps its dots. In the regression row "zb.." is an ordinary name, ".." removes ".]",
// and the final "..." stays.
const NormalizeCase kNormalizeCases[] = {
    {"DotDotBackIntoTheSameDirectory", "/Games/Puzzle", "graphic/../graphic/Cursor.png",
     "\\Games\\Puzzle\\graphic\\Cursor.png"},
    {"BackslashesAsGivenByTheGame", "/Games/Puzzle", "graphic\\help_page1.png",
     "\\Games\\Puzzle\\graphic\\help_page1.png"},
    {"DotAndRepeatedSeparatorsDropped", "/g", "graphic/.//cursor.png", "\\g\\graphic\\cursor.png"},
    {"TrailingSeparatorOfTheDirectory", "/g/", "a.png", "\\g\\a.png"},
    {"LeadingSeparatorStartsAtTheRoot", "/g", "/x/y.png", "\\x\\y.png"},
    {"TwoLeadingSeparatorsToo", "/g", "//x/y.png", "\\x\\y.png"},
    {"DotDotStopsAtTheRoot", "/g", "../../../a.png", "\\a.png"},
    {"FileNameDotsAreKept", "/g", "sub/..", "\\g\\sub\\.."},
    {"NoPathIsTheWorkingDirectory", "/Games", "", "\\Games"},
    {"RootWorkingDirectory", "/", "a/b", "\\a\\b"},
    {"RootWorkingDirectoryAlone", "/", "", "\\"},
    // Found by fuzzing: a doubled separator in the working directory gave an empty component.
    {"RegressionDoubledSeparatorInWorkingDirectory", "//a", "zb../.]/../...", "\\a\\zb..\\..."},
    {"Utf8NamesPassWhole", "/g", "d\xC3\xA9j\xC3\xA0/x", "\\g\\d\xC3\xA9j\xC3\xA0\\x"},
    {"DotDotAfterUtf8Name", "/g/\xE6\x97\xA5", "../a", "\\g\\a"},
};

class NormalizeTest : public testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeTest, GivesTheAbsoluteBackslashForm) {
    const NormalizeCase& c = GetParam();
    EXPECT_EQ(NormalizePathIn(c.workingDirectory, c.path), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, NormalizeTest, testing::ValuesIn(kNormalizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NormalizeTest, CaseIsIgnoredOnlyForAsciiLetters) {
    // 13 is the length of both names in bytes.
    EXPECT_TRUE(EqualIgnoringCase("Graphic\\A.png", "GRAPHIC\\a.PNG", 13));
    // The two-byte forms of é and É differ in their second byte, A9 against 89, and are not
    // folded.
    EXPECT_FALSE(EqualIgnoringCase("\xC3\xA9", "\xC3\x89", 2));
}

}  // namespace
