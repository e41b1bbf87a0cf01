// The .bxr encoder and its hostile-input decoder: a fixed header, the start-state words, the
// key runs, and a CRC-32 over all of it (docs/replay-format.md).
#include "kit/replay_file.h"

#include <zlib.h>

#include "archive/little_endian.h"

namespace {

constexpr uint8_t kMagic[4] = {'B', 'X', 'R', 0x1A};
// The sum of the fields in file order: magic 4, version 2, flags 2, three digests 24, date 8, seed
// 4, position 8, mode 4, table flag 4, table 12, score 4, final digest 8, passes 4, word count 2.
// A changed field must change this number too, since ReadHeader relies on it for its bounds.
constexpr size_t kHeaderSize = 90;  // up to and including the start-state word count
constexpr size_t kRunCountSize = 4;
constexpr size_t kChecksumSize = 4;
// A 16-bit index followed by a 32-bit value, unpadded, unlike ReplayStateWord in memory.
constexpr size_t kStateWordSize = 6;
constexpr size_t kSmallestRun = 2;  // one key byte and a one-byte length
constexpr int kLongestLength = 5;   // bytes of a 32-bit length, seven bits each
constexpr uint16_t kFlagFinished = 1;
constexpr int32_t kHighestTableScore = 999999;

uint64_t LoadLe64(const uint8_t* bytes) {
    // The low half comes first, as Put64 writes it. The high half is widened before the shift,
    // because shifting a 32-bit value by 32 is undefined.
    return uint64_t{LoadLe32(bytes)} | (uint64_t{LoadLe32(bytes + 4)} << 32);
}

uint32_t Checksum(const uint8_t* bytes, size_t size) {
    return static_cast<uint32_t>(crc32(0, bytes, static_cast<uInt>(size)));
}

// Appends little-endian numbers and run lengths to the file being written.
struct Writer {
    std::vector<uint8_t> bytes;
    void Put16(uint16_t value) {
        // Room is made first and the address taken afterwards, since resize may move the buffer.
        bytes.resize(bytes.size() + 2);
        StoreLe16(&bytes[bytes.size() - 2], value);
    }
    void Put32(uint32_t value) {
        bytes.resize(bytes.size() + 4);
        StoreLe32(&bytes[bytes.size() - 4], value);
    }
    void Put64(uint64_t value) {
        Put32(static_cast<uint32_t>(value));
        Put32(static_cast<uint32_t>(value >> 32));
    }
    // Seven bits a byte, lowest first; the top bit says another byte follows.
    void PutLength(uint32_t value) {
        // 300 is written as 0xAC 0x02: its low seven bits, 0x2C, with the top bit set, then 300 >>
        // 7 = 2. Values below 128 take one byte.
        while (value >= 0x80) {
            bytes.push_back(static_cast<uint8_t>(value | 0x80));
            value >>= 7;
        }
        bytes.push_back(static_cast<uint8_t>(value));
    }
};

// Reads from [at, end): every read checks the bytes are there first.
struct Reader {
    const uint8_t* at;
    const uint8_t* end;
    size_t Left() const { return static_cast<size_t>(end - at); }
    // The Take functions move forward without testing Left(), so their callers must have made sure
    // of the bytes beforehand.
    uint16_t Take16() {
        uint16_t value = LoadLe16(at);
        at += 2;
        return value;
    }
    uint32_t Take32() {
        uint32_t value = LoadLe32(at);
        at += 4;
        return value;
    }
    uint64_t Take64() {
        uint64_t value = LoadLe64(at);
        at += 8;
        return value;
    }
};

// Accepts scores from 0 to 999999 that never rise from one row to the next; equal scores are
// allowed.
bool TableValid(const int32_t table[3]) {
    for (int row = 0; row < 3; ++row) {
        if (table[row] < 0 || table[row] > kHighestTableScore) return false;
        if (row > 0 && table[row] > table[row - 1]) return false;
    }
    return true;
}

// The fixed header after the version; the caller has checked kHeaderSize bytes are there.
ReplayRefusal ReadHeader(Reader& in, ReplayFile& replay) {
    // Bits outside kFlagFinished are refused rather than ignored, so a file cannot carry a meaning
    // this decoder would silently drop.
    const uint16_t flags = in.Take16();
    if ((flags & ~kFlagFinished) != 0) return ReplayBadFlags;
    replay.finished = (flags & kFlagFinished) != 0;
    replay.gameDigest = in.Take64();
    replay.assetDigest = in.Take64();
    replay.startupDigest = in.Take64();
    replay.date = static_cast<int64_t>(in.Take64());
    replay.seed = in.Take32();
    replay.randomPosition = in.Take64();
    if (replay.randomPosition > kReplayMostRandomDraws) return ReplayBadPosition;
    replay.mode = static_cast<int32_t>(in.Take32());
    if (replay.mode != 0 && replay.mode != 1) return ReplayBadMode;
    const uint32_t tableFlag = in.Take32();
    // The three scores take up their place even when the flag is 0, which keeps the header's size
    // fixed. Their values are checked only when the flag is 1.
    for (int32_t& score : replay.table) score = static_cast<int32_t>(in.Take32());
    if (tableFlag > 1 || (tableFlag == 1 && !TableValid(replay.table))) return ReplayBadTable;
    replay.tableRead = tableFlag == 1;
    replay.score = static_cast<int32_t>(in.Take32());
    replay.finalDigest = in.Take64();
    const uint32_t passes = in.Take32();
    // Compared while still unsigned, so the cast cannot produce a negative pass count.
    if (passes > INT32_MAX) return ReplayRunsOverflow;
    replay.passes = static_cast<int32_t>(passes);
    return ReplayAccepted;
}

ReplayRefusal ReadStartState(Reader& in, ReplayFile& replay) {
    const size_t count = in.Take16();
    // Dividing the bytes left, instead of multiplying the count, bounds the reservation before it
    // is made: with 60 bytes left, at most 10 words are accepted.
    if (count > in.Left() / kStateWordSize) return ReplayStateTruncated;
    replay.startState.clear();
    replay.startState.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        ReplayStateWord word;
        word.index = in.Take16();
        word.value = static_cast<int32_t>(in.Take32());
        // Requiring a strict rise also rules out two words for the same index.
        if (i > 0 && word.index <= replay.startState.back().index) return ReplayStateOrder;
        replay.startState.push_back(word);
    }
    return ReplayAccepted;
}

// Undoes PutLength: 0xAC 0x02 gives 0x2C + (2 << 7) = 300. Five bytes can carry 35 bits, so the
// value is gathered in 64 bits and compared with INT32_MAX before it is narrowed.
ReplayRefusal ReadLength(Reader& in, int32_t& length) {
    uint64_t value = 0;
    for (int byte = 0; byte < kLongestLength; ++byte) {
        if (in.Left() == 0) return ReplayRunsTruncated;
        const uint8_t next = *in.at++;
        value |= uint64_t{next & 0x7Fu} << (7 * byte);
        if ((next & 0x80) != 0) continue;
        // Tested once the last byte is in, so a zero padded out as 0x80 0x00 is refused as well as
        // a plain 0x00.
        if (value == 0) return ReplayRunLength;
        if (value > INT32_MAX) return ReplayRunsOverflow;
        length = static_cast<int32_t>(value);
        return ReplayAccepted;
    }
    // Reached when the fifth byte still announces another one.
    return ReplayRunLength;
}

// Needs replay.passes from ReadHeader, because the runs must add up to exactly that many passes
// and also use up the body exactly.
ReplayRefusal ReadKeyRuns(Reader& in, ReplayFile& replay) {
    if (in.Left() < kRunCountSize) return ReplayRunsTruncated;
    const size_t count = in.Take32();
    // Each run takes at least two bytes, so a count that passes here cannot reserve more runs than
    // the body could hold. Longer lengths may still run out of bytes, which the loop checks as it
    // goes.
    if (count > in.Left() / kSmallestRun) return ReplayRunsTruncated;
    replay.keyRuns.clear();
    replay.keyRuns.reserve(count);
    int64_t total = 0;
    for (size_t i = 0; i < count; ++i) {
        if (in.Left() == 0) return ReplayRunsTruncated;
        KeyAnswerRun run;
        run.keys = *in.at++;
        // With six key bits, 0 to 63 is accepted; 0 is a run with no key held.
        if (run.keys >= (1u << kReplayKeyBits)) return ReplayBadKeys;
        if (ReplayRefusal length = ReadLength(in, run.passes); length != ReplayAccepted)
            return length;
        total += run.passes;
        // Checked after each run, so reading stops at the first excess: with 10 passes recorded,
        // runs of 6 and 5 are refused at 11. The 64-bit total cannot overflow on the way.
        if (total > replay.passes) return ReplayRunsOverflow;
        replay.keyRuns.push_back(run);
    }
    if (total < replay.passes) return ReplayRunsShort;
    return in.Left() == 0 ? ReplayAccepted : ReplayTrailingBytes;
}

}  // namespace

// The switch has no default, so a number outside the enum falls through to the last return instead
// of giving null.
const char* ReplayRefusalMessage(ReplayRefusal reason) {
    switch (reason) {
        case ReplayAccepted: return "accepted";
        case ReplayTooShort: return "too short to be a replay";
        case ReplayNotAReplay: return "not a replay file";
        case ReplayNewerVersion: return "written by a newer version of the game";
        case ReplayUnknownVersion: return "a replay format version that was never written";
        case ReplayDamaged: return "the file is damaged (checksum mismatch)";
        case ReplayBadFlags: return "unknown flags in the header";
        case ReplayBadMode: return "the game mode is neither normal nor long";
        case ReplayBadTable: return "the high-score table is not one the game writes";
        case ReplayBadPosition: return "the generator position is beyond any session";
        case ReplayStateTruncated: return "the start state runs past the end of the file";
        case ReplayStateOrder: return "the start state is out of order";
        case ReplayRunsTruncated: return "the key runs run past the end of the file";
        case ReplayBadKeys: return "a key run names keys the game does not read";
        case ReplayRunLength: return "a key run has a bad length";
        case ReplayRunsOverflow: return "the key runs hold more passes than the game";
        case ReplayRunsShort: return "the key runs hold fewer passes than the game";
        case ReplayTrailingBytes: return "unexpected bytes after the key runs";
        case ReplayUnfinished: return "the game was not finished (the window was closed)";
        case ReplayOtherGame: return "recorded with a different version of the game";
        case ReplayOtherAssets: return "recorded with different sounds";
        case ReplayOtherStartup: return "this game starts up differently from the recording";
        case ReplayStateIndex: return "the start state names a field the game does not have";
        case ReplayNoTable: return "the high-score table it was played against cannot be set up";
    }
    return "unknown reason";
}

// Passing an earlier result as digest continues it: digesting A and then B equals digesting them
// joined. A size of 0 returns digest unchanged, and the multiplication wraps at 64 bits.
uint64_t ReplayDigest(const void* bytes, size_t size, uint64_t digest) {
    const auto* at = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < size; ++i) digest = (digest ^ at[i]) * 1099511628211ull;
    return digest;
}

// Writes the fields in the order ReadHeader, ReadStartState and ReadKeyRuns take them, so both
// sides must change together. The contents are not checked here: the decoder accepts the result
// only if the words rise by index, the runs are non-empty and they add up to passes.
std::vector<uint8_t> EncodeReplay(const ReplayFile& replay) {
    Writer out;
    out.bytes.assign(kMagic, kMagic + 4);
    out.Put16(kReplayVersion);
    out.Put16(replay.finished ? kFlagFinished : 0);
    out.Put64(replay.gameDigest);
    out.Put64(replay.assetDigest);
    out.Put64(replay.startupDigest);
    out.Put64(static_cast<uint64_t>(replay.date));
    out.Put32(replay.seed);
    out.Put64(replay.randomPosition);
    out.Put32(static_cast<uint32_t>(replay.mode));
    out.Put32(replay.tableRead ? 1 : 0);
    for (int32_t score : replay.table) out.Put32(static_cast<uint32_t>(score));
    out.Put32(static_cast<uint32_t>(replay.score));
    out.Put64(replay.finalDigest);
    out.Put32(static_cast<uint32_t>(replay.passes));
    // The count field has 16 bits, so startState may hold at most 65535 words.
    out.Put16(static_cast<uint16_t>(replay.startState.size()));
    for (const ReplayStateWord& word : replay.startState) {
        out.Put16(word.index);
        out.Put32(static_cast<uint32_t>(word.value));
    }
    out.Put32(static_cast<uint32_t>(replay.keyRuns.size()));
    for (const KeyAnswerRun& run : replay.keyRuns) {
        out.bytes.push_back(run.keys);
        out.PutLength(static_cast<uint32_t>(run.passes));
    }
    // The checksum is computed before Put32 appends it, so it covers everything ahead of it, magic
    // and version included.
    out.Put32(Checksum(out.bytes.data(), out.bytes.size()));
    return out.bytes;
}

ReplayRefusal DecodeReplay(const uint8_t* bytes, size_t size, ReplayFile& replay) {
    // At least 98 bytes, so the magic, the version, the whole header and the trailing checksum can
    // be read without further tests.
    if (size < kHeaderSize + kRunCountSize + kChecksumSize) return ReplayTooShort;
    for (int i = 0; i < 4; ++i) {
        if (bytes[i] != kMagic[i]) return ReplayNotAReplay;
    }
    const uint16_t version = LoadLe16(bytes + 4);
    // The version is judged before the checksum, so a file from a later format is reported as such
    // even if its checksum is laid out differently.
    if (version > kReplayVersion) return ReplayNewerVersion;
    if (version == 0) return ReplayUnknownVersion;
    const size_t body = size - kChecksumSize;
    if (Checksum(bytes, body) != LoadLe32(bytes + body)) return ReplayDamaged;
    // Starts after the magic and version and stops before the checksum, so Left() never counts
    // checksum bytes as content.
    Reader in{bytes + 6, bytes + body};
    // The three readers share one position and must run in file order, each starting where the
    // previous one stopped. The first refusal ends the decoding and leaves replay partly filled.
    if (ReplayRefusal header = ReadHeader(in, replay); header != ReplayAccepted) return header;
    if (ReplayRefusal state = ReadStartState(in, replay); state != ReplayAccepted) return state;
    return ReadKeyRuns(in, replay);
}
