// Speed of the file layer: unscrambling in place beside an in-place memmove of the same buffer
// (and memcpy to a second one), and packed-block decoding beside LZ4's safe decoder on the
// same bytes (the game's images, sounds and songs, and a run-heavy case). Ratios of each pair's
// median rates are printed after the table.
#include <benchmark/benchmark.h>
#include <lz4.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "archive/archive_key.h"
#include "archive/packed_block.h"
#include "bench/common/run_spread.h"
#include "tools/dfs/packed_encoder.h"

namespace {

// Measures byte rates in pairs and prints each pair's ratio. The move benchmarks work on
// constant-filled buffers of four sizes. The decoders work on samples, which SampleOf builds from
// asset files or generated runs and compresses both ways before any timing. A SpreadReporter
// collects the rate of each run under the benchmark's name, and main then looks the pairs up by
// those names, so the registrations and the name lists in main have to agree.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of one asset directory, end to end.
std::vector<uint8_t> AssetBytes(const char* directory) {
    std::vector<uint8_t> bytes;
    const std::filesystem::path root =
        std::filesystem::path(BRUMBLOX_SOURCE_DIR) / "assets" / directory;
    // A missing directory yields an empty sample instead of the exception directory_iterator would
    // throw.
    if (!std::filesystem::is_directory(root)) return bytes;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(root))
        files.push_back(entry.path());
    // Directory order is unspecified; sorting gives the same byte sequence, and so the same packed
    // sizes, for the same files.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const std::vector<uint8_t> data = ReadFile(file);
        bytes.insert(bytes.end(), data.begin(), data.end());
    }
    return bytes;
}

// Short distances and long overlapping copies: rows of a few repeating patterns.
std::vector<uint8_t> RunHeavyBytes() {
    std::vector<uint8_t> bytes;
    // A fixed seed makes the generated bytes identical on every run, so rates can be compared
    // between runs.
    uint32_t state = 7;
    // Size is tested only between rows, so the result can end up to 4062 bytes past 1 MiB.
    while (bytes.size() < (1u << 20)) {
        state = state * 1103515245u + 12345u;
        // Periods are 1 to 6 bytes and rows 64 to 4063 bytes, so a row is always longer than its
        // pattern.
        const size_t period = 1 + (state >> 16) % 6;
        const size_t run = 64 + (state >> 8) % 4000;
        const size_t start = bytes.size();
        for (size_t i = 0; i < period; ++i) bytes.push_back(static_cast<uint8_t>(state >> (i * 3)));
        // Each byte repeats the one `period` places back. With period 3 and run 64, three bytes
        // are new and the other 61 follow from them, which a packer can express as one copy
        // overlapping its own output.
        for (size_t i = period; i < run; ++i) bytes.push_back(bytes[start + i - period]);
    }
    return bytes;
}

// One input in three forms, so that both decoders have to reproduce the same `raw` bytes.
struct Sample {
    std::vector<uint8_t> raw;
    std::vector<uint8_t> packed;  // our packed block
    std::vector<char> lz4;        // LZ4 block of the same bytes
};

// Builds a sample on first request and keeps it for the whole run, since the library may call a
// benchmark function several times and both decoders of a pair ask for the same name. The returned
// reference stays valid because a std::map does not move its elements on insertion.
const Sample& SampleOf(const std::string& name) {
    static std::map<std::string, Sample> samples;
    auto found = samples.find(name);
    if (found != samples.end()) return found->second;
    Sample sample;
    sample.raw = name == "runs" ? RunHeavyBytes() : AssetBytes(name.c_str());
    sample.packed = PackBlock(sample.raw.data(), sample.raw.size());
    // Worst-case room for LZ4's output; the vector is cut to the real size afterwards.
    sample.lz4.resize(static_cast<size_t>(LZ4_compressBound(static_cast<int>(sample.raw.size()))));
    const int lz4Size = LZ4_compress_default(reinterpret_cast<const char*>(sample.raw.data()),
                                             sample.lz4.data(), static_cast<int>(sample.raw.size()),
                                             static_cast<int>(sample.lz4.size()));
    // LZ4 returns 0 on failure; the block is then empty, and BM_DecodeLz4 reports the failed
    // decode.
    sample.lz4.resize(static_cast<size_t>(lz4Size > 0 ? lz4Size : 0));
    std::printf("sample %-8s raw %8zu  packed %8zu (%.3f)  lz4 %8zu (%.3f)\n", name.c_str(),
                sample.raw.size(), sample.packed.size(),
                double(sample.packed.size()) / double(sample.raw.size()), sample.lz4.size(),
                double(sample.lz4.size()) / double(sample.raw.size()));
    return samples.emplace(name, std::move(sample)).first->second;
}

constexpr size_t kMoveShift = 64;

void BM_Unscramble(benchmark::State& state) {
    std::vector<uint8_t> buffer(static_cast<size_t>(state.range(0)), 0x5A);
    // Derived outside the loop, so the key's cost is not in the measured rate.
    const ArchiveKey key = DeriveArchiveKey("toque");
    for (auto _ : state) {
        UnscrambleBytes(buffer.data(), buffer.size(), 0, key);
        // These two calls make the compiler treat the buffer as read and changed elsewhere, so it
        // cannot drop the work as unused.
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

// Unscrambling reads and writes each byte of one buffer once; so does this move of the buffer
// one cache line down onto itself (a move onto the very same bytes may return at once).
void BM_Memmove(benchmark::State& state) {
    // The extra kMoveShift bytes are the room for the shift: exactly range(0) bytes are moved, the
    // same count that is credited below.
    std::vector<uint8_t> buffer(static_cast<size_t>(state.range(0)) + kMoveShift, 0x5A);
    for (auto _ : state) {
        std::memmove(buffer.data(), buffer.data() + kMoveShift, buffer.size() - kMoveShift);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_Memcpy(benchmark::State& state) {
    std::vector<uint8_t> buffer(static_cast<size_t>(state.range(0)), 0x5A);
    // Filling the target here touches its memory before the timing starts.
    std::vector<uint8_t> target(buffer.size());
    for (auto _ : state) {
        std::memcpy(target.data(), buffer.data(), buffer.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_DecodePacked(benchmark::State& state, const char* name) {
    // Fetched before the loop, so neither compression nor the output's allocation is timed.
    const Sample& sample = SampleOf(name);
    std::vector<uint8_t> out(sample.raw.size());
    for (auto _ : state) {
        const int64_t size =
            DecodePackedBlock(sample.packed.data(), sample.packed.size(), out.data(), out.size());
        // A short decode would give a meaningless rate. The reporter ignores runs marked with an
        // error, so the pair gets no ratio row from them.
        if (size != int64_t(out.size())) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(out.data());
    }
    // Counted in unpacked bytes, which makes the two decoders comparable although their packed
    // sizes differ.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sample.raw.size()));
}

void BM_DecodeLz4(benchmark::State& state, const char* name) {
    const Sample& sample = SampleOf(name);
    std::vector<char> out(sample.raw.size());
    for (auto _ : state) {
        // LZ4 takes the compressed size first, then the output capacity; it returns the bytes
        // written, or a negative number for a malformed block.
        const int size = LZ4_decompress_safe(sample.lz4.data(), out.data(), int(sample.lz4.size()),
                                             int(out.size()));
        if (size != int(out.size())) state.SkipWithError("lz4 decode failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sample.raw.size()));
}

// The sizes become part of the benchmark names: 4 << 10 gives "BM_Unscramble/4096". main spells
// out the same four numbers, so change both together.
#define BUFFER_SIZES Arg(4 << 10)->Arg(64 << 10)->Arg(1 << 20)->Arg(16 << 20)
BENCHMARK(BM_Unscramble)->BUFFER_SIZES;
BENCHMARK(BM_Memmove)->BUFFER_SIZES;
BENCHMARK(BM_Memcpy)->BUFFER_SIZES;
#undef BUFFER_SIZES
// The second argument is the name's suffix, which main looks up; the string is the directory under
// assets, or "runs" for the generated bytes.
BENCHMARK_CAPTURE(BM_DecodePacked, graphic, "graphic");
BENCHMARK_CAPTURE(BM_DecodeLz4, graphic, "graphic");
BENCHMARK_CAPTURE(BM_DecodePacked, sound, "sound");
BENCHMARK_CAPTURE(BM_DecodeLz4, sound, "sound");
BENCHMARK_CAPTURE(BM_DecodePacked, bgm, "bgm");
BENCHMARK_CAPTURE(BM_DecodeLz4, bgm, "bgm");
BENCHMARK_CAPTURE(BM_DecodePacked, runs, "runs");
BENCHMARK_CAPTURE(BM_DecodeLz4, runs, "runs");

double BytesPerSecond(const benchmark::BenchmarkReporter::Run& run) {
    const auto rate = run.counters.find("bytes_per_second");
    // Runs that set no byte count carry no such counter; they count as 0.
    return rate == run.counters.end() ? 0 : double(rate->second);
}

// The pair's median rates, ours / theirs, with the spread of ours in MiB/s.
void PrintRatio(const SpreadReporter& reporter, const std::string& ours,
                const std::string& theirs) {
    const RunSpread a = reporter.Spread(ours);
    const RunSpread b = reporter.Spread(theirs);
    // Drops the row when a filter left out either side, and avoids dividing by zero.
    if (a.count == 0 || b.count == 0 || b.median <= 0) return;
    const auto mib = [](RunSpread s) {
        // Works on a copy, so the ratio below still uses the unscaled medians.
        for (double* v : {&s.median, &s.low, &s.high}) *v /= 1 << 20;
        return FormatSpread(s, 0);
    };
    std::printf("| %s | %s | %s | %s | %.2f |\n", ours.c_str(), mib(a).c_str(), theirs.c_str(),
                mib(b).c_str(), a.median / b.median);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SpreadReporter reporter(BytesPerSecond);
    // Passing a reporter replaces the default one; SpreadReporter derives from the console
    // reporter, so the usual table still appears.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf(
        "\nrate ratios, medians (goals: unscrambling >= 0.9 of an in-place memmove, "
        "decoding >= 0.7 of LZ4)\n| ours | MiB/s median (min-max) | yardstick "
        "| MiB/s median (min-max) | ratio |\n|---|---|---|---|---|\n");
    for (const char* size : {"4096", "65536", "1048576", "16777216"}) {
        PrintRatio(reporter, std::string("BM_Unscramble/") + size,
                   std::string("BM_Memmove/") + size);
        PrintRatio(reporter, std::string("BM_Unscramble/") + size,
                   std::string("BM_Memcpy/") + size);
    }
    for (const char* name : {"graphic", "sound", "bgm", "runs"}) {
        PrintRatio(reporter, std::string("BM_DecodePacked/") + name,
                   std::string("BM_DecodeLz4/") + name);
    }
    benchmark::Shutdown();
    return 0;
}
