#!/usr/bin/env bash
# Builds the page (the core as WebAssembly, with Debian's emscripten) and serves it on
# 127.0.0.1, printing the address; with --out DIR, only builds the site into DIR.
# Usage: tools/web.sh [--out DIR] [--port PORT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=""
port=8014
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out=$2; shift 2 ;;
    --port) port=$2; shift 2 ;;
    *) echo "usage: tools/web.sh [--out DIR] [--port PORT]" >&2; exit 2 ;;
  esac
done
cd "$root"

# Emscripten's cache inside the build folder, over the libraries Debian's package built: the
# cache stays frozen, so nothing is built into it and no port is ever downloaded.
cache=build-web/em-cache
mkdir -p "$cache"
[ -e "$cache/sysroot" ] || ln -s /usr/share/emscripten/cache/sysroot "$cache/sysroot"
cp /usr/share/emscripten/cache/sysroot_install.stamp "$cache/"

cmake --preset web >/dev/null
cmake --build --preset web
site=build-web/site
if [ -n "$out" ]; then
  mkdir -p "$out"
  cp "$site/index.html" "$site/pixmora.css" "$site/pixmora.js" "$site/FTL.TXT" "$out/"
  echo "web: the site is in $out"
  exit 0
fi
echo "web: serving the page at http://127.0.0.1:$port/"
exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
