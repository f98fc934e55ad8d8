#!/usr/bin/env bash
# Runs one test program that drives the dialog program, under Wine in a virtual X display of
# its own, and always stops what it started.
# Usage: tools/ui-test.sh BUILD_DIR DRIVER.exe [ARGUMENTS...]
#
# The dialog tests of a build share the Wine prefix BUILD_DIR/wineprefix-ui, apart from the
# console tests' prefix, because this script ends by stopping that prefix's wineserver; ctest
# runs them one at a time. A driver can ask for a screenshot of the display: it writes the file
# NAME.request into the Windows folder named by PIXMORA_SCREENSHOT_DIR and waits for NAME.done;
# the picture is BUILD_DIR/screenshots/NAME.png.
set -u
if [ $# -lt 2 ]; then
  echo "usage: $0 BUILD_DIR DRIVER.exe [ARGUMENTS...]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
driver=$2
shift 2

export WINEPREFIX=$build/wineprefix-ui
. "$(dirname "$0")/wine-env.sh"

for tool in Xvfb wine wineserver; do
  if ! command -v "$tool" >/dev/null; then
    echo "ui-test: $tool is missing; tools/setup.sh installs it" >&2
    exit 1
  fi
done

work=$(mktemp -d "$build/ui-test.XXXXXX")
xvfb_pid=""
watcher_pid=""
cleanup() {
  wineserver -k >/dev/null 2>&1
  if [ -n "$watcher_pid" ]; then kill "$watcher_pid" 2>/dev/null; wait "$watcher_pid" 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

pixmora_prepare_prefix

# Xvfb picks a free display itself and writes its number to descriptor 3 once it accepts
# connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 600); do
  [ -s "$work/display" ] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "ui-test: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "ui-test: Xvfb gave no display number" >&2
  exit 1
fi
export DISPLAY=:$(head -n 1 "$work/display")

# Screenshots on request. Wine shows the Unix root as drive Z:.
shots=$work/shots
mkdir -p "$shots" "$build/screenshots"
if command -v import >/dev/null; then
  export PIXMORA_SCREENSHOT_DIR="Z:${shots//\//\\}"
  (
    while true; do
      for request in "$shots"/*.request; do
        [ -e "$request" ] || continue
        name=$(basename "$request" .request)
        import -window root "$build/screenshots/$name.png" >/dev/null 2>&1
        mv "$request" "$shots/$name.done"
      done
      sleep 0.1
    done
  ) &
  watcher_pid=$!
fi

pixmora_wine "$driver" "$@"
