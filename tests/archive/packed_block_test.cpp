// The packed-block decoder against hand-written tokens, corrupt blocks, and the packer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/packed_block.h"
#include "hex.h"
#include "tools/dfs/packed_encoder.h"

namespace {

// Checks DecodePackedBlock in three ways: hand-written tokens with known output, damaged blocks
// that must each give their own error code, and blocks made by PackBlock that must decode back to
// their input. The hand-written cases go through FromHex and PackedBlockOf, so their heads carry a
// correct block size and the tokens alone decide the result. The packer inputs come from
// generators with fixed seeds, so a failure can be repeated.
struct DecodeCase {
    const char* name;
    const char* tokens;  // hex, after a head with escape E0
    std::string expected;
};

std::string Repeat(const std::string& text, size_t times) {
    std::string result;
    for (size_t i = 0; i < times; ++i) result += text;
    return result;
}

// After the escape comes a code byte: its top five bits plus 4 are the length, bit 2 announces an
// extension byte worth 32 per step, and the low two bits are the number of distance bytes less
// one. Distances are stored less one, lowest byte first. So 08 02 is length 1 + 4 = 5, distance 3.
// A code at or above the escape is written one higher, since E0 E0 is the literal: E1 means E0,
// length 28 + 4 = 32, and FD FF means 31 + 255 * 32 + 4 = 8195.
const DecodeCase kDecodeCases[] = {
    {"LiteralsOnly", "41 42 43 44", "ABCD"},
    {"AbcThenCopyLength5Distance3", "41 42 43 E0 08 02", "ABCABCAB"},
    {"EscapePairIsTheEscapeByte", "41 E0 E0 42",
     "A\xE0"
     "B"},
    {"CodeAboveEscapeIsOneLess", "41 42 43 44 45 46 47 48 E0 E1 07", Repeat("ABCDEFGH", 5)},
    {"TwoByteDistance", "41 42 43 44 E0 01 03 00", "ABCDABCD"},
    {"ThreeByteDistance", "41 42 43 44 E0 02 03 00 00", "ABCDABCD"},
    {"ExtensionByteGivesLength36", "5A E0 04 01 00", std::string(37, 'Z')},
    {"DistanceOneLength8195", "5A E0 FD FF 00", std::string(8196, 'Z')},
    {"OverlapOfTwoRepeats", "41 42 E0 30 01", Repeat("AB", 6)},
    {"EmptyBlock", "", ""},
};

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, DecodesToTheExpectedBytes) {
    const DecodeCase& c = GetParam();
    const std::vector<uint8_t> block =
        PackedBlockOf(static_cast<uint32_t>(c.expected.size()), 0xE0, FromHex(c.tokens));
    // The 16 extra bytes filled with 0xCC are guards that reveal a write past the end. They also
    // keep the buffer non-empty for EmptyBlock, so it is not run in size-only mode.
    std::vector<uint8_t> output(c.expected.size() + 16, 0xCC);
    const int64_t result =
        DecodePackedBlock(block.data(), block.size(), output.data(), output.size());
    // This must stop the test on a mismatch, because the next line uses result as an offset and an
    // error code would put it outside the buffer.
    ASSERT_EQ(result, static_cast<int64_t>(c.expected.size()));
    EXPECT_EQ(std::string(output.begin(), output.begin() + result), c.expected);
    // Nothing is written beyond rawSize.
    for (size_t i = c.expected.size(); i < output.size(); ++i) ASSERT_EQ(output[i], 0xCC) << i;
    // The size-only mode reads the head alone.
    EXPECT_EQ(DecodePackedBlock(block.data(), block.size(), nullptr, 0),
              static_cast<int64_t>(c.expected.size()));
}

INSTANTIATE_TEST_SUITE_P(Tokens, DecodeTest, testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// rawSize is what the head claims, which need not match what the tokens yield.
struct CorruptCase {
    const char* name;
    uint32_t rawSize;
    const char* tokens;
    int64_t error;
};

// Code 0B has both width bits set, a width that does not exist. With two bytes written, distance 3
// reaches before the start; three literals and a copy of five make 8, more than 6. Code 09 wants
// two distance bytes and finds one, and 04 wants an extension byte that is not there.
const CorruptCase kCorruptCases[] = {
    {"WidthCodeThree", 8, "41 42 43 E0 0B 02", PackedErrorWidthCode},
    {"DistanceBeforeTheStart", 8, "41 42 E0 08 02", PackedErrorDistance},
    {"CopyBeyondRawSize", 6, "41 42 43 E0 08 02", PackedErrorOverrun},
    {"LiteralsBeyondRawSize", 2, "41 42 43", PackedErrorOverrun},
    {"EscapePairBeyondRawSize", 1, "41 E0 E0", PackedErrorOverrun},
    {"EscapeAtTheEnd", 3, "41 42 E0", PackedErrorTruncated},
    {"DistanceFieldCutOff", 8, "41 42 43 E0 09 02", PackedErrorTruncated},
    {"ExtensionByteCutOff", 40, "41 E0 04", PackedErrorTruncated},
    {"TokensEndBeforeRawSize", 10, "41 42 43", PackedErrorShortOutput},
};

class CorruptBlockTest : public testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptBlockTest, FailsWithItsErrorCode) {
    const CorruptCase& c = GetParam();
    const std::vector<uint8_t> block = PackedBlockOf(c.rawSize, 0xE0, FromHex(c.tokens));
    // Exactly rawSize bytes, so the check for output space passes and the error comes from the
    // tokens.
    std::vector<uint8_t> output(c.rawSize);
    EXPECT_EQ(DecodePackedBlock(block.data(), block.size(), output.data(), output.size()), c.error);
}

INSTANTIATE_TEST_SUITE_P(Blocks, CorruptBlockTest, testing::ValuesIn(kCorruptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PackedHeadTest, ShortHeadBadBlockSizeAndSmallOutputAreRefused) {
    std::vector<uint8_t> block = PackedBlockOf(4, 0xE0, FromHex("41 42 43 44"));
    uint8_t output[4];
    // The head is nine bytes, so eight are too few to read it. The block is 13 bytes long, and the
    // next call passes 12, which disagrees with the size stored in the head.
    EXPECT_EQ(DecodePackedBlock(block.data(), 8, output, 4), PackedErrorShortHead);
    EXPECT_EQ(DecodePackedBlock(block.data(), block.size() - 1, output, 4), PackedErrorBlockSize);
    EXPECT_EQ(DecodePackedBlock(block.data(), block.size(), output, 3), PackedErrorOutputSpace);
    // Byte 4 is the lowest byte of blockSize, which drops from 13 to 8.
    block[4] = 8;  // blockSize below the head
    EXPECT_EQ(DecodePackedBlock(block.data(), block.size(), output, 4), PackedErrorBlockSize);
}

// Inputs for the packer: runs, noise, every byte value (so the escape occurs), far repeats.
std::vector<uint8_t> PackerInput(const std::string& kind) {
    std::vector<uint8_t> data;
    uint32_t state = 12345;
    // Unsigned arithmetic wraps at 32 bits, so the sequence is the same on every run. Callers
    // shift the result down because the low bits of such a generator repeat after short periods.
    auto next = [&] { return state = state * 1103515245u + 12345u; };
    if (kind == "Empty") return data;
    if (kind == "OneByte") return {0x42};
    if (kind == "LongRun") return std::vector<uint8_t>(100000, 7);
    if (kind == "Noise") {
        for (int i = 0; i < 5000; ++i) data.push_back(static_cast<uint8_t>(next() >> 24));
        return data;
    }
    if (kind == "EveryByteValue") {
        // XOR with the round only reorders the values, so each round still holds every byte value
        // once.
        for (int round = 0; round < 40; ++round) {
            for (int value = 0; value < 256; ++value)
                data.push_back(static_cast<uint8_t>(value ^ round));
        }
        return data;
    }
    // Text-like data with repeats at all distances, including ones beyond 65536.
    const std::string words[] = {"block ", "bite ", "stock ", "melt ", "Brumblox "};
    // Reached for "Text" and for any kind not named above. The last word may carry the size a
    // little past 200000.
    while (data.size() < 200000) {
        const std::string& word = words[(next() >> 16) % 5];
        data.insert(data.end(), word.begin(), word.end());
        // After about one word in seven a random byte is put in, which breaks up the repeats.
        if ((next() >> 20) % 7 == 0) data.push_back(static_cast<uint8_t>(next() >> 24));
    }
    return data;
}

class PackerRoundTripTest : public testing::TestWithParam<std::string> {};

TEST_P(PackerRoundTripTest, DecodesBackToTheInput) {
    const std::vector<uint8_t> input = PackerInput(GetParam());
    const std::vector<uint8_t> block = PackBlock(input.data(), input.size());
    // For the empty input data() may be null, which selects the size-only mode; the expected
    // result is 0 either way.
    std::vector<uint8_t> output(input.size());
    ASSERT_EQ(DecodePackedBlock(block.data(), block.size(), output.data(), output.size()),
              static_cast<int64_t>(input.size()));
    EXPECT_EQ(output, input);
    // Only the run and the word text must shrink, to less than a third; for the other inputs the
    // size is not checked.
    if (GetParam() == "LongRun" || GetParam() == "Text") {
        EXPECT_LT(block.size(), input.size() / 3);
    }
}

// Literal runs are read in steps of 64 bytes with the tail done apart: with every byte value
// present twice (so the escape byte occurs as a literal) and a repeat for a copy, shifted by
// every place in a few steps, each input decodes back.
TEST(PackerRoundTrip, EscapesAndCopiesAtEveryPlaceInAStep) {
    uint32_t state = 99;
    auto next = [&] { return state = state * 1103515245u + 12345u; };
    std::vector<uint8_t> everyValueTwice;
    // The cast keeps the low eight bits, so 0 to 511 gives each byte value twice.
    for (int value = 0; value < 512; ++value)
        everyValueTwice.push_back(static_cast<uint8_t>(value));
    // A shuffle from the end: each place swaps with itself or an earlier one, so the values change
    // order but each still occurs twice.
    for (size_t i = everyValueTwice.size() - 1; i > 0; --i)
        std::swap(everyValueTwice[i], everyValueTwice[next() % (i + 1)]);
    // 200 shifts cover every place in a 64-byte step at least three times.
    for (size_t shift = 0; shift < 200; ++shift) {
        std::vector<uint8_t> input;
        // 7 and 512 share no factor, so the prefix takes its bytes from different places in the
        // table.
        for (size_t i = 0; i < shift; ++i) input.push_back(everyValueTwice[(i * 7) % 512]);
        input.insert(input.end(), everyValueTwice.begin(), everyValueTwice.end());
        // These 40 bytes repeat places 100 to 139 of the table, 412 bytes back, which offers the
        // packer a copy. The next line adds 0 to 69 bytes, so the end of the input moves as well.
        input.insert(input.end(), everyValueTwice.begin() + 100, everyValueTwice.begin() + 140);
        input.insert(input.end(), everyValueTwice.begin(), everyValueTwice.begin() + shift % 70);
        const std::vector<uint8_t> block = PackBlock(input.data(), input.size());
        std::vector<uint8_t> output(input.size());
        ASSERT_EQ(DecodePackedBlock(block.data(), block.size(), output.data(), output.size()),
                  static_cast<int64_t>(input.size()))
            << "shift " << shift;
        ASSERT_EQ(output, input) << "shift " << shift;
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, PackerRoundTripTest,
                         testing::Values("Empty", "OneByte", "LongRun", "Noise", "EveryByteValue",
                                         "Text"),
                         [](const auto& info) { return info.param; });

}  // namespace
