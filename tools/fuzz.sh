#!/usr/bin/env bash
# Fuzzes the conversion core with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer,
# in its own build folder, build-fuzz, one target after the other. Each input is a file's bytes;
# fuzz/convert_fuzzer.cc loads it, lists it, checks it and converts it in every notation and
# order, fuzz/font_reader_fuzzer.cc reads it with every reader of the input formats' table,
# fuzz/ttf_reader_fuzzer.cc renders it as a TrueType font, fuzz/map_reader_fuzzer.cc reads it as
# a --map file; each aborts on any broken rule.
#
# Usage: tools/fuzz.sh --short     each target 60 s, one process, fixed seed (the test command's
#                                  session)
#        tools/fuzz.sh [--time SECONDS] [--workers N] [--max-len BYTES]
#                                  a longer campaign of each target: by default 30 minutes on
#                                  all cores but one, inputs up to 4096 bytes; --max-len 1100000
#                                  reaches the hex listing's size limit and the 1 MiB load limit
#
# Fails when the fuzzer reports anything (broken rule, sanitizer finding, crash, leak, timeout,
# out of memory); the input is left in build-fuzz/findings/. Such an input belongs, once the
# fault is fixed, in fuzz/crashes/, which the corpus replay test runs in every build. Skips with
# one line where clang's fuzzer runtime is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

short=0
seconds=1800
cores=$(nproc)
workers=$((cores > 1 ? cores - 1 : 1))
max_len=4096
while [ $# -gt 0 ]; do
  case $1 in
    --short) short=1 ;;
    --time) seconds=$2; shift ;;
    --workers) workers=$2; shift ;;
    --max-len) max_len=$2; shift ;;
    *) echo "usage: tools/fuzz.sh [--short] [--time SECONDS] [--workers N] [--max-len BYTES]" >&2
       exit 2 ;;
  esac
  shift
done

build=build-fuzz
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
  >"$probe/probe.cc"
if ! command -v clang++ >/dev/null 2>&1 ||
   ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cc" -o "$probe/probe" \
     >/dev/null 2>&1; then
  echo "fuzz: skipped: clang's fuzzer runtime is missing (clang++ -fsanitize=fuzzer does not link)"
  exit 0
fi

cmake --preset fuzz >/dev/null
targets=(convert_fuzzer font_reader_fuzzer ttf_reader_fuzzer map_reader_fuzzer)
cmake --build "$build" -j "$cores" --target "${targets[@]}" make_seed_corpus >/dev/null

seeds=$build/seeds
rm -rf "$seeds"
"$build/bin/make_seed_corpus" "$seeds"
cp samples/ascii8x8.bmp "$seeds/"
inputs=("$seeds" fuzz/crashes)

findings=$build/findings
mkdir -p "$findings"

# Runs one fuzz target; libFuzzer writes the inputs it finds into the first folder: a fresh one
# for the short session, so that it runs the same way every time, and one kept between
# campaigns otherwise.
fuzz_target() {
  local target=$1 corpus log status=0 runs found_before found_after
  local options=(-max_len="$max_len" -timeout=10 -artifact_prefix="$findings/$target-"
                 -print_final_stats=1)
  found_before=$(find "$findings" -type f | wc -l)
  if [ "$short" -eq 1 ]; then
    corpus=$build/corpus-short-$target
    rm -rf "$corpus"
    options+=(-seed=1 -max_total_time=60)
    log=$build/fuzz-short-$target.log
    echo "fuzz: $target: 60 s, one process, seed 1 (log: $log)"
  else
    corpus=$build/corpus-$target
    options+=(-fork="$workers" -max_total_time="$seconds")
    log=$build/fuzz-$target.log
    echo "fuzz: $target: $seconds s on $workers processes, inputs up to $max_len bytes (log: $log)"
  fi
  mkdir -p "$corpus"

  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/bin/$target" "${options[@]}" "$corpus" "${inputs[@]}" >"$log" 2>&1 || status=$?

  # Executions: the single process's final statistics, or the fork parent's last progress line.
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [ -z "$runs" ]; then runs=$(sed -n 's/^#\([0-9]*\): cov:.*/\1/p' "$log" | tail -n 1); fi
  found_after=$(find "$findings" -type f | wc -l)

  if [ "$status" -ne 0 ] || [ "$found_after" -ne "$found_before" ]; then
    tail -n 60 "$log"
    echo "fuzz: $target: FAILED after ${runs:-?} executions (exit status $status); inputs in" \
      "$findings/:"
    ls -t "$findings" | head -n 5
    return 1
  fi
  echo "fuzz: $target: ${runs:-?} executions, no findings"
}

failed=0
for target in "${targets[@]}"; do fuzz_target "$target" || failed=1; done
exit "$failed"
