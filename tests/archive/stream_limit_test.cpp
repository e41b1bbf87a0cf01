// The stream table holds 512 open streams; the 513th open is refused with a log message.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "archive/file_layer.h"
#include "base/log.h"
#include "temp_dir.h"

namespace {

std::string LogText() {
    std::ifstream file("Log.txt", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(StreamLimitTest, The513thOpenIsRefusedAndOneCloseMakesRoom) {
    ScratchDirectory dir;
    dir.WriteFile("a.bin", CountingBytes(8));
    SetLogEnabled(true);
    std::vector<StreamHandle> streams;
    for (int i = 0; i < 512; ++i) {
        streams.push_back(OpenStream("a.bin", 0, 1, 0));
        ASSERT_NE(streams.back(), 0u) << "open " << i;
    }
    EXPECT_EQ(streams.front(), 0xF0000000u);  // the lowest slot first
    EXPECT_EQ(streams.back(), 0xF00001FFu);
    EXPECT_EQ(OpenStream("a.bin", 0, 1, 0), 0u);
    EXPECT_EQ(LogText(), "同時に開けるファイルの数が限界を超えました\n");

    EXPECT_EQ(CloseStream(streams[100]), 0);
    const StreamHandle reopened = OpenStream("a.bin", 0, 1, 0);
    EXPECT_EQ(reopened, streams[100]);  // the freed slot is the lowest empty one
    streams[100] = reopened;
    for (const StreamHandle stream : streams) EXPECT_EQ(CloseStream(stream), 0);
    SetLogEnabled(false);
}

}  // namespace
