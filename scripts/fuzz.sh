#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each for the
# given number of seconds (default 60), starting from its seed corpus, with its
# dictionary tests/fuzz/<name>.dict where there is one. New inputs go to a
# scratch folder; the seeds in the repo are not changed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCORVANE_FUZZ=ON -DCORVANE_BENCH=OFF >/dev/null
targets=()
for src in tests/fuzz/fuzz_*.cpp; do
  [ -e "$src" ] || continue
  targets+=("$(basename "$src" .cpp)")
done
[ "${#targets[@]}" -gt 0 ] || { echo "no fuzz targets"; exit 0; }
cmake --build build-fuzz --target "${targets[@]}"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for t in "${targets[@]}"; do
  # Absolute: the window the targets build makes the program folder current.
  seeds="$PWD/tests/fuzz/corpus/${t#fuzz_}"
  options=()
  dict="$PWD/tests/fuzz/${t#fuzz_}.dict"
  [ -f "$dict" ] && options+=(-dict="$dict")
  # A channel file reaches the table limits at a few KiB (a line of 1 000 fields over 2 000 lines).
  [ "$t" = fuzz_channel_file ] && options+=(-max_len=65536)
  work="$(mktemp -d)"
  echo "== $t for ${seconds}s =="
  build-fuzz/tests/fuzz/"$t" -max_total_time="$seconds" -print_final_stats=1 "${options[@]}" "$work" "$seeds" 2>&1 | tail -n 12
  rm -rf "$work"
done
