// Key derivation and unscrambling: key strings fill 12 bytes by repetition, and the 12-byte
// group path gives the same bytes as a byte-by-byte XOR at every offset.
#include <gtest/gtest.h>

#include <vector>

#include "archive/archive_key.h"

namespace {

TEST(ArchiveKeyTest, TwelveCharactersAndLongerStringsGiveTheSameKey) {
    EXPECT_EQ(DeriveArchiveKey("abcdefghijkl"), DeriveArchiveKey("abcdefghijklmnopqrst"));
    EXPECT_NE(DeriveArchiveKey("abcdefghijkl"), DeriveArchiveKey("abcdefghijkm"));
}

TEST(ArchiveKeyTest, ShortStringsRepeatFromTheirStart) {
    EXPECT_EQ(DeriveArchiveKey("toque"), DeriveArchiveKey("toquetoqueto"));
    EXPECT_NE(DeriveArchiveKey("toque"), DeriveArchiveKey("toquetoquetx"));
}

TEST(ArchiveKeyTest, NoKeyStringAndAnEmptyOneGiveTheFillKey) {
    EXPECT_EQ(DeriveArchiveKey(nullptr), DeriveArchiveKey(""));
    EXPECT_NE(DeriveArchiveKey(nullptr), DeriveArchiveKey("toque"));
    EXPECT_NE(DeriveArchiveKey(nullptr), FallbackArchiveKey());
}

TEST(ArchiveKeyTest, EveryPositionIsTransformed) {
    // Twelve equal characters: each position's transform must differ from the plain byte,
    // or the key would leak the string.
    const ArchiveKey key = DeriveArchiveKey("AAAAAAAAAAAA");
    for (size_t i = 0; i < key.size(); ++i) EXPECT_NE(key[i], 'A') << "position " << i;
}

TEST(ArchiveKeyTest, FallbackKeyIsTwelveEqualBytes) {
    const ArchiveKey key = FallbackArchiveKey();
    for (const uint8_t byte : key) EXPECT_EQ(byte, key[0]);
}

// Every start offset mod 12 and lengths around the group size against a byte-by-byte XOR.
class UnscrambleTest : public testing::TestWithParam<int> {};

TEST_P(UnscrambleTest, GroupsOfTwelveMatchByteByByte) {
    const uint64_t offset = 1000 + static_cast<uint64_t>(GetParam());
    const ArchiveKey key = DeriveArchiveKey("toque");
    for (size_t count : {0, 1, 11, 12, 13, 23, 24, 25, 100, 1001}) {
        std::vector<uint8_t> bytes(count);
        for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i * 31 + 7);
        std::vector<uint8_t> expected = bytes;
        for (size_t i = 0; i < count; ++i) expected[i] ^= key[(offset + i) % 12];
        UnscrambleBytes(bytes.data(), count, offset, key);
        EXPECT_EQ(bytes, expected) << "count " << count;
        UnscrambleBytes(bytes.data(), count, offset, key);
        for (size_t i = 0; i < count; ++i) ASSERT_EQ(bytes[i], static_cast<uint8_t>(i * 31 + 7));
    }
}

INSTANTIATE_TEST_SUITE_P(OffsetsModTwelve, UnscrambleTest, testing::Range(0, 12),
                         [](const auto& info) { return "Offset" + std::to_string(info.param); });

}  // namespace
