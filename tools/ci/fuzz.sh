#!/usr/bin/env bash
# The fuzz stage: the fuzz targets built with clang's libFuzzer (the file layer and the kit
# instrumented, with ASan and UBSan) in build-fuzz/, each run over its committed corpus (the
# loaders also over the game's own assets), then fuzzed for a few seconds from there, new
# inputs going to build-fuzz/found/, not into the committed corpus. Run after ./build.sh test
# has installed clang.
#   BRUMBLOX_FUZZ_SECONDS: the fuzzing time of each target after its corpus (default 10)
set -euo pipefail
cd "$(dirname "$0")/../.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
seconds=${BRUMBLOX_FUZZ_SECONDS:-10}

# TARGET:SEED_FOLDERS (beside fuzz/corpus/TARGET)
targets=(
  fuzz_archive_reader: fuzz_packed_block: fuzz_normalize_path:
  fuzz_load_picture:assets/graphic fuzz_load_strip:assets/graphic fuzz_load_sound:assets/sound
  fuzz_start_music:assets/bgm fuzz_replay_file:
)
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRUMBLOX_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBRUMBLOX_TESTS=OFF \
  -DBRUMBLOX_BENCHMARKS=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]%%:*}"

export ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# run_fuzzer TARGET LOG ARGS...: the target's output goes to LOG, shown whole when it fails.
run_fuzzer() {
  local target=$1 log=$2
  shift 2
  build-fuzz/fuzz/"$target" "$@" > "$log" 2>&1 || { cat "$log"; echo "CI: $target failed" >&2; exit 1; }
}

for entry in "${targets[@]}"; do
  target=${entry%%:*}
  corpus=(fuzz/corpus/"$target")
  [ -n "${entry#*:}" ] && corpus+=("${entry#*:}")
  found=build-fuzz/found/$target
  mkdir -p "$found"
  run_fuzzer "$target" "$found.corpus.log" -runs=0 "${corpus[@]}"
  echo "$target: $(grep -c . < <(find "${corpus[@]}" -type f)) corpus inputs passed"
  run_fuzzer "$target" "$found.log" -max_total_time="$seconds" -print_final_stats=1 "$found" "${corpus[@]}"
  echo "$target: $(sed -n 's/^stat::number_of_executed_units: *//p' "$found.log") runs in $seconds s, nothing found"
done
