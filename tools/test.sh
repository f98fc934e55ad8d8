#!/usr/bin/env bash
# Builds Pixmora and runs every test: the native build, the same tests under AddressSanitizer
# and UndefinedBehaviorSanitizer, the Windows build under Wine (the core and converter tests and
# the dialog's own tests in a virtual X display), the page in headless Chromium, lint, and a short fuzzing session.
# Usage: tools/test.sh        (from anywhere; build folders are made beside the sources)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)

bash tools/setup.sh

step() { printf '\n== %s\n' "$*"; }

step "native build and tests"
cmake --preset native >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure

step "native tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure

step "Windows build and tests under Wine"
cmake --preset windows >/dev/null
cmake --build build-win -j "$jobs"
ctest --test-dir build-win -j "$jobs" --output-on-failure

# The page's tests in headless Chromium run in the native ctest above, on the page that build
# made; this builds the development site of tools/web.sh.
step "the page: the development build of tools/web.sh"
bash tools/web.sh --out build-web/out >/dev/null

step "lint"
bash tools/lint.sh

step "short fuzzing session"
bash tools/fuzz.sh --short

step "all tests passed"
