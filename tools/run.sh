#!/usr/bin/env bash
# Builds the dialog program and opens it: on Linux under Wine, in a Japanese locale as on
# Japanese Windows; on Windows (Git Bash or MSYS2) natively.
# Usage: tools/run.sh        (from anywhere; PIXMORA_BUILD_DIR names another build folder than
#                             build-win)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${PIXMORA_BUILD_DIR:-$root/build-win}

case "$(uname -s)" in
  MINGW* | MSYS* | CYGWIN*)
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" --config Release --target pixmora
    program=$(ls "$build"/bin/pixmora.exe "$build"/bin/Release/pixmora.exe 2>/dev/null | head -n 1)
    exec "$program"
    ;;
esac

bash tools/setup.sh
cmake --preset windows -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target pixmora

# Wine draws on an X display; without one there is nothing to show the dialog on.
if [ -z "${DISPLAY:-}" ]; then
  echo "run: built $build/bin/pixmora.exe, but there is no X display to show it on (DISPLAY" \
    "is not set): run this from a desktop session, or tools/test.sh to test it in a virtual display" >&2
  exit 1
fi
if command -v xdpyinfo >/dev/null && ! xdpyinfo >/dev/null 2>&1; then
  echo "run: cannot open the X display $DISPLAY" >&2
  exit 1
fi

export WINEPREFIX=$build/wineprefix
. tools/wine-env.sh
if [ ! -f "$WINEPREFIX/.pixmora-prefix-ready" ]; then
  echo "run: making the Wine prefix $WINEPREFIX (first run only)"
fi
pixmora_prepare_prefix
pixmora_wine "$build/bin/pixmora.exe"
