// The .bxr decoder on hostile input: a sample replay survives the round trip; every cut, every
// single-bit flip and every crafted fault is refused with its own reason, never a crash.
#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <vector>

#include "archive/little_endian.h"
#include "kit/replay_file.h"

namespace {

// A valid replay that the tests below damage one rule at a time: the runs add up to passes, the
// state indices rise, the table falls and the keys stay within six bits. Change it and the byte
// offsets further down may no longer fit.
ReplayFile SampleReplay() {
    ReplayFile replay;
    replay.finished = true;
    replay.gameDigest = 0x1122334455667788ull;
    replay.assetDigest = 0x99AABBCCDDEEFF00ull;
    replay.startupDigest = 42;
    replay.date = 1796000000;
    replay.seed = 3;
    replay.randomPosition = 123456;
    replay.mode = 1;
    replay.tableRead = true;
    replay.table[0] = 80000;
    replay.table[1] = 25000;
    replay.table[2] = 5000;
    replay.score = 12340;
    replay.finalDigest = 0xFEDCBA9876543210ull;
    replay.passes = 6 + 300 + 1;
    replay.startState = {{3, 7}, {40, -1}, {600, 255}};
    replay.keyRuns = {{1, 6}, {0, 300}, {0x3F, 1}};
    return replay;
}

ReplayRefusal Decode(const std::vector<uint8_t>& bytes) {
    ReplayFile replay;
    return DecodeReplay(bytes.data(), bytes.size(), replay);
}

// After a change in the body, the checksum made right again, so the field check is reached.
void Reseal(std::vector<uint8_t>& bytes) {
    // The last four bytes are the checksum of all before them. With fewer than four bytes this
    // subtraction would wrap.
    const size_t body = bytes.size() - 4;
    StoreLe32(&bytes[body], static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(body))));
}

// Where the start state and the key runs begin in the sample (3 words after the header).
constexpr size_t kStateCountAt = 88;
// The 16-bit count at 88 takes two bytes, then three entries of six bytes follow: 90 + 18 = 108.
// Another entry in the sample moves this.
constexpr size_t kRunCountAt = 90 + 3 * 6;
// Past the 32-bit count, at 112. A run is its keys byte and then its length, so the first length
// sits at 113.
constexpr size_t kFirstRunAt = kRunCountAt + 4;

TEST(ReplayFile, RoundTripKeepsEveryField) {
    const ReplayFile sample = SampleReplay();
    const std::vector<uint8_t> bytes = EncodeReplay(sample);
    ReplayFile read;
    ASSERT_EQ(DecodeReplay(bytes.data(), bytes.size(), read), ReplayAccepted);
    // Comparing encodings covers the encoded fields without an equality for ReplayFile. A value
    // the encoder dropped would be missing both times, hence the checks against literals after it.
    EXPECT_EQ(EncodeReplay(read), bytes);
    EXPECT_EQ(read.score, 12340);
    EXPECT_EQ(read.randomPosition, 123456u);
    ASSERT_EQ(read.keyRuns.size(), 3u);
    EXPECT_EQ(read.keyRuns[1].passes, 300);
    EXPECT_EQ(read.startState[1].value, -1);
}

// A session can draw that much before its game; the skip to it stays short (kit/random.h).
TEST(ReplayFile, PositionAtTheMostIsAccepted) {
    ReplayFile sample = SampleReplay();
    sample.randomPosition = kReplayMostRandomDraws;
    const std::vector<uint8_t> bytes = EncodeReplay(sample);
    ReplayFile read;
    ASSERT_EQ(DecodeReplay(bytes.data(), bytes.size(), read), ReplayAccepted);
    EXPECT_EQ(read.randomPosition, kReplayMostRandomDraws);
}

TEST(ReplayFile, EveryCutIsRefused) {
    const std::vector<uint8_t> bytes = EncodeReplay(SampleReplay());
    for (size_t size = 0; size < bytes.size(); ++size) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + size);
        // The reason varies with the place of the cut, so just the refusal is checked.
        EXPECT_NE(Decode(cut), ReplayAccepted) << "cut at " << size;
    }
}

TEST(ReplayFile, EverySingleBitFlipIsRefused) {
    const std::vector<uint8_t> bytes = EncodeReplay(SampleReplay());
    for (size_t bit = 0; bit < bytes.size() * 8; ++bit) {
        std::vector<uint8_t> flipped = bytes;
        // Bit 17 is bit 1 of byte 2. A CRC-32 changes with any single bit of its input, and a flip
        // inside the stored checksum makes it disagree with the body.
        flipped[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
        EXPECT_NE(Decode(flipped), ReplayAccepted) << "bit " << bit;
    }
}

// Faults in a field's value go in through edit and are encoded with a matching checksum; faults in
// the bytes themselves, such as a count larger than its list, go in through cut. A null function
// is skipped.
struct HostileCase {
    std::string name;
    std::function<void(ReplayFile&)> edit;           // on the sample before encoding
    std::function<void(std::vector<uint8_t>&)> cut;  // on the bytes, resealed after
    ReplayRefusal expected;
};

std::vector<uint8_t> LengthBytes(std::initializer_list<uint8_t> bytes) { return bytes; }

// Replaces the first run's length bytes (one byte in the sample) with others.
std::function<void(std::vector<uint8_t>&)> FirstRunLength(std::vector<uint8_t> length) {
    // Captured by copy, since the returned function outlives this call and its argument.
    return [length](std::vector<uint8_t>& bytes) {
        bytes.erase(bytes.begin() + kFirstRunAt + 1);
        bytes.insert(bytes.begin() + kFirstRunAt + 1, length.begin(), length.end());
    };
}

// StateOutOfOrder makes the indices 3, 3, 600, so a repeat counts as disorder too. RunsAddUpToMore
// claims 306 passes for runs of 307, RunsAddUpToFewer 308.
const HostileCase kHostileCases[] = {
    {"NotAReplay", nullptr, [](auto& b) { b[0] = 'P'; }, ReplayNotAReplay},
    {"FutureVersion", nullptr, [](auto& b) { StoreLe16(&b[4], kReplayVersion + 1); },
     ReplayNewerVersion},
    {"VersionZero", nullptr, [](auto& b) { StoreLe16(&b[4], 0); }, ReplayUnknownVersion},
    {"UnknownFlag", nullptr, [](auto& b) { b[6] |= 2; }, ReplayBadFlags},
    {"ModeTwo", [](ReplayFile& r) { r.mode = 2; }, nullptr, ReplayBadMode},
    {"TableFlagTwo", nullptr, [](auto& b) { b[56] = 2; }, ReplayBadTable},
    {"TableRising",
     [](ReplayFile& r) {
         r.table[0] = 1;
         r.table[1] = 2;
     },
     nullptr, ReplayBadTable},
    {"TableAboveTheCounter", [](ReplayFile& r) { r.table[0] = 1000000; }, nullptr, ReplayBadTable},
    {"PositionBeyondAnySession", [](ReplayFile& r) { r.randomPosition = ~0ull; }, nullptr,
     ReplayBadPosition},
    {"PositionOneBeyondTheMost",
     [](ReplayFile& r) { r.randomPosition = kReplayMostRandomDraws + 1; }, nullptr,
     ReplayBadPosition},
    {"PositionAt2To32", [](ReplayFile& r) { r.randomPosition = 1ull << 32; }, nullptr,
     ReplayBadPosition},
    {"StateCountBeyondTheFile", nullptr, [](auto& b) { StoreLe16(&b[kStateCountAt], 0xFFFF); },
     ReplayStateTruncated},
    {"StateOutOfOrder", [](ReplayFile& r) { r.startState[1].index = 3; }, nullptr,
     ReplayStateOrder},
    {"RunCountBeyondTheFile", nullptr, [](auto& b) { StoreLe32(&b[kRunCountAt], 0xFFFFFFFFu); },
     ReplayRunsTruncated},
    {"RunCutShort", nullptr,
     [](auto& b) {
         // Drops the four checksum bytes and the last run's length, leaving its keys byte alone at
         // the end. The four bytes added back give Reseal room, or it would write over the body.
         b.resize(b.size() - 5);
         b.resize(b.size() + 4);
     },
     ReplayRunsTruncated},
    {"KeysBeyondTheSix", [](ReplayFile& r) { r.keyRuns[0].keys = 0x40; }, nullptr, ReplayBadKeys},
    {"RunOfNoPasses", nullptr, FirstRunLength(LengthBytes({0x00})), ReplayRunLength},
    {"LengthInSixBytes", nullptr, FirstRunLength(LengthBytes({0x86, 0x80, 0x80, 0x80, 0x80, 0x00})),
     ReplayRunLength},
    {"LengthBeyond32Bits", nullptr, FirstRunLength(LengthBytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F})),
     ReplayRunsOverflow},
    {"LengthBeyondPassCount", nullptr, FirstRunLength(LengthBytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07})),
     ReplayRunsOverflow},
    {"PassCountBeyond31Bits", nullptr, [](auto& b) { StoreLe32(&b[84], 0x80000000u); },
     ReplayRunsOverflow},
    {"RunsAddUpToMore", [](ReplayFile& r) { r.passes -= 1; }, nullptr, ReplayRunsOverflow},
    {"RunsAddUpToFewer", [](ReplayFile& r) { r.passes += 1; }, nullptr, ReplayRunsShort},
    {"ByteAfterTheRuns", nullptr, [](auto& b) { b.insert(b.end() - 4, uint8_t{0}); },
     ReplayTrailingBytes},
};

class HostileReplay : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileReplay, IsRefusedWithItsReason) {
    ReplayFile replay = SampleReplay();
    if (GetParam().edit) GetParam().edit(replay);
    std::vector<uint8_t> bytes = EncodeReplay(replay);
    if (GetParam().cut) {
        GetParam().cut(bytes);
        // A body changed without this would be refused as ReplayDamaged before its fields are
        // read.
        Reseal(bytes);
    }
    EXPECT_EQ(Decode(bytes), GetParam().expected)
        << ReplayRefusalMessage(Decode(bytes)) << " instead of "
        << ReplayRefusalMessage(GetParam().expected);
}

// GoogleTest takes letters, digits and underscores in these names and wants them unique, so the
// names of the cases have to keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, HostileReplay, testing::ValuesIn(kHostileCases),
                         [](const auto& info) { return info.param.name; });

TEST(ReplayFile, DamagedBodyIsRefusedBeforeItsFields) {
    std::vector<uint8_t> bytes = EncodeReplay(SampleReplay());
    // A mode of 2 is already refused as ReplayBadMode when the checksum fits, so getting
    // ReplayDamaged for 9 shows that the checksum is looked at first.
    bytes[52] = 9;  // the mode, without a new checksum
    EXPECT_EQ(Decode(bytes), ReplayDamaged);
}

TEST(ReplayFile, EveryReasonHasItsOwnLine) {
    std::vector<std::string> seen;
    // Walks the enum by number, so the reasons must stay without gaps between ReplayTooShort and
    // ReplayNoTable, and one added outside that range goes unchecked.
    for (int32_t reason = ReplayTooShort; reason <= ReplayNoTable; ++reason) {
        const std::string line = ReplayRefusalMessage(static_cast<ReplayRefusal>(reason));
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_NE(line, "unknown reason") << reason;
        for (const std::string& other : seen) EXPECT_NE(line, other);
        seen.push_back(line);
    }
}

}  // namespace
