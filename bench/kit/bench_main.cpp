// bench_kit's entry point: runs the rows, then prints a table of each row's kit time beside
// SDL2's plain setting and SDL2's best setting for the same job, medians with the spread of
// the repetitions, and the speed-ups (SDL time / kit time; above 1 the kit is faster).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <set>
#include <string>

#include "bench/common/run_spread.h"

namespace {

// Benchmarks are named row/side: side "kit", "sdl" (SDL's plain setting) or "sdl_rle" (the
// same job with RLE acceleration, a legitimate SDL option for keyed surfaces).
const char* const kSdlSides[] = {"sdl", "sdl_rle"};

double CpuMicroseconds(const benchmark::BenchmarkReporter::Run& run) {
    return run.GetAdjustedCPUTime();
}

std::string RowOf(const std::string& name) { return name.substr(0, name.rfind('/')); }

void PrintTable(const SpreadReporter& reporter) {
    std::set<std::string> rows;
    for (const std::string& name : reporter.Names()) rows.insert(RowOf(name));
    std::printf(
        "\n| row (CPU us, median (min-max)) | kit | SDL2 plain | SDL2 best | best setting "
        "| plain/kit | best/kit |\n|---|---|---|---|---|---|---|\n");
    for (const std::string& row : rows) {
        const RunSpread kit = reporter.Spread(row + "/kit");
        const RunSpread plain = reporter.Spread(row + "/sdl");
        if (kit.count == 0 || plain.count == 0 || kit.median <= 0) continue;
        RunSpread best = plain;
        const char* bestSide = "plain";
        for (const char* side : kSdlSides) {
            const RunSpread s = reporter.Spread(row + "/" + side);
            if (s.count != 0 && s.median < best.median) {
                best = s;
                bestSide = side;
            }
        }
        std::printf("| %s | %s | %s | %s | %s | %.2fx | %.2fx |\n", row.c_str(),
                    FormatSpread(kit, 2).c_str(), FormatSpread(plain, 2).c_str(),
                    FormatSpread(best, 2).c_str(), bestSide, plain.median / kit.median,
                    best.median / kit.median);
    }
    std::printf(
        "\nsprite_stretched_bilinear: SDL2's linear stretch does a different job; its "
        "renderer converts the sprite to ARGB8888 and blends every texel it samples, "
        "where the kit samples the RGB565 texels and copies.\n"
        "sprite_sub: SDL2's surface blitter has no subtractive mode; its modulate mode "
        "stands in.\n");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SpreadReporter reporter(CpuMicroseconds);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintTable(reporter);
    benchmark::Shutdown();
    return 0;
}
