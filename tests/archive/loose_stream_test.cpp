// Streams over loose files: whole-element reads, the end flag, unclamped seeks, the handle form.
#include <gtest/gtest.h>

#include <vector>

#include "archive/file_layer.h"
#include "temp_dir.h"

namespace {

// Runs the stream functions on loose files: a test writes a file through dir, opens it by its
// relative path, and checks result, position and end flag after the calls. An open gives 0 on
// failure; the other calls give -1 for a handle that is not open. Reads count whole elements, and
// the end flag is raised by a read that comes up short, not by the position.
class LooseStreamTest : public testing::Test {
protected:
    ScratchDirectory dir;
};

TEST_F(LooseStreamTest, WholeFileLoadTheWayTheLoadersDoIt) {
    const auto bytes = CountingBytes(300);
    dir.WriteFile("graphic/picture.png", bytes);
    const StreamHandle stream = OpenStream("graphic\\picture.png", 0, 1, 0);
    ASSERT_NE(stream, 0u);
    EXPECT_EQ(stream & 0xF0000000u, 0xF0000000u);
    // Origin 2 counts from the end, so the position after this seek is the file size. The seek
    // back to 0 must come before the read, which would otherwise start at the end.
    EXPECT_EQ(SeekStream(stream, 0, 2), 0);
    const int32_t size = TellStream(stream);
    EXPECT_EQ(size, 300);
    EXPECT_EQ(SeekStream(stream, 0, 0), 0);
    std::vector<uint8_t> read(size);
    // The whole file is asked for as one element of 300 bytes, so success is 1, not 300.
    EXPECT_EQ(ReadStream(read.data(), size, 1, stream), 1);
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(StreamAtEnd(stream), 0);  // a read ending at the end leaves the flag clear
    EXPECT_EQ(StreamIdle(stream), 1);
    EXPECT_EQ(CloseStream(stream), 0);
}

TEST_F(LooseStreamTest, TenBytesAsFourByteElementsGiveTwoAndStopAtEight) {
    dir.WriteFile("ten.bin", CountingBytes(10));
    const StreamHandle stream = OpenStream("ten.bin", 0, 1, 0);
    ASSERT_NE(stream, 0u);
    uint8_t buffer[12] = {};
    // Ten bytes hold two whole elements of four; the two bytes left over are not consumed, so the
    // position is 8 and not 10.
    EXPECT_EQ(ReadStream(buffer, 4, 3, stream), 2);
    EXPECT_EQ(TellStream(stream), 8);
    EXPECT_EQ(StreamAtEnd(stream), 0);
    // Two bytes remain, less than one element: the read gives 0, raises the flag and leaves the
    // position where it was.
    EXPECT_EQ(ReadStream(buffer, 4, 1, stream), 0);
    EXPECT_EQ(StreamAtEnd(stream), -1);
    EXPECT_EQ(TellStream(stream), 8);
    // Only a seek clears the flag of a loose file.
    EXPECT_EQ(ReadStream(buffer, 1, 2, stream), 2);
    // The last read got all it asked for, yet the flag raised by the short read before it is still
    // up.
    EXPECT_EQ(StreamAtEnd(stream), -1);
    EXPECT_EQ(SeekStream(stream, 0, 0), 0);
    EXPECT_EQ(StreamAtEnd(stream), 0);
    CloseStream(stream);
}

TEST_F(LooseStreamTest, ReadAtTheEndSetsTheFlag) {
    dir.WriteFile("four.bin", CountingBytes(4));
    const StreamHandle stream = OpenStream("four.bin", 0, 1, 0);
    uint8_t buffer[4];
    EXPECT_EQ(ReadStream(buffer, 4, 1, stream), 1);
    EXPECT_EQ(StreamAtEnd(stream), 0);
    EXPECT_EQ(ReadStream(buffer, 1, 1, stream), 0);
    EXPECT_EQ(StreamAtEnd(stream), -1);
    EXPECT_EQ(ReadStream(buffer, 0, 1, stream), 0);
    CloseStream(stream);
}

TEST_F(LooseStreamTest, SeekBeforeTheStartIsRefusedAndChangesNothing) {
    dir.WriteFile("file.bin", CountingBytes(20));
    const StreamHandle stream = OpenStream("file.bin", 0, 1, 0);
    EXPECT_EQ(SeekStream(stream, 6, 0), 0);
    EXPECT_EQ(SeekStream(stream, -5, 0), -1);
    EXPECT_EQ(TellStream(stream), 6);
    // Origin 1 counts from the current position, 6 - 3 = 3; origin 2 below gives 20 - 2 = 18.
    EXPECT_EQ(SeekStream(stream, -3, 1), 0);
    EXPECT_EQ(TellStream(stream), 3);
    EXPECT_EQ(SeekStream(stream, -2, 2), 0);
    EXPECT_EQ(TellStream(stream), 18);
    EXPECT_EQ(SeekStream(stream, 1, 7), -1);
    // Past the end is allowed and reads nothing.
    EXPECT_EQ(SeekStream(stream, 30, 0), 0);
    EXPECT_EQ(TellStream(stream), 30);
    uint8_t buffer[4];
    EXPECT_EQ(ReadStream(buffer, 1, 4, stream), 0);
    EXPECT_EQ(StreamAtEnd(stream), -1);
    CloseStream(stream);
}

TEST_F(LooseStreamTest, MissingFileOrDirectoryGivesNoStream) {
    dir.WriteFile("graphic/a.png", CountingBytes(3));
    EXPECT_EQ(OpenStream("graphic\\missing.png", 0, 1, 0), 0u);
    EXPECT_EQ(OpenStream("graphic", 0, 1, 0), 0u);
}

TEST_F(LooseStreamTest, HandlesThatAreNotOpenGiveMinusOne) {
    uint8_t buffer[1];
    // 0xF0000000 is the form of a real handle, but nothing is open in its slot; 0xF0000200 is slot
    // 512, one past the last slot, 0x1FF. For StreamAtEnd, -1 is also the raised flag, so its
    // result alone does not tell a bad handle from the end of a file.
    for (const StreamHandle handle : {0u, 0xF0000000u, 0xF0000200u, 0xFFFFFFFFu, 5u}) {
        EXPECT_EQ(CloseStream(handle), -1);
        EXPECT_EQ(TellStream(handle), -1);
        EXPECT_EQ(SeekStream(handle, 0, 0), -1);
        EXPECT_EQ(ReadStream(buffer, 1, 1, handle), -1);
        EXPECT_EQ(StreamAtEnd(handle), -1);
        EXPECT_EQ(StreamIdle(handle), -1);
    }
}

TEST_F(LooseStreamTest, ClosedHandleIsNoLongerOpen) {
    dir.WriteFile("a.bin", CountingBytes(3));
    const StreamHandle stream = OpenStream("a.bin", 0, 1, 0);
    EXPECT_EQ(CloseStream(stream), 0);
    EXPECT_EQ(CloseStream(stream), -1);
    EXPECT_EQ(TellStream(stream), -1);
}

}  // namespace
