#!/usr/bin/env bash
# Lint: the layout of every C++ source of the project against .clang-format, clang-tidy with
# .clang-tidy over the conversion core, the file library and the command-line converter, using the compile
# commands of its own build folder, build-lint, and the core's layers: no include inside core/
# points upward, and none makes a loop. The Windows-only sources (*-win32.cc) are checked
# for a Windows target with the mingw-w64 headers. Fails on any finding.
#
# Usage: tools/lint.sh             (from anywhere)
# A file the layout check names is put right with: clang-format -i FILE
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=$(nproc)
build=build-lint
failed=0

# The project's own files: those git knows, or, outside a checkout, those of the source folders.
list_sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -- "$@"
  else
    local pattern
    for pattern in "$@"; do
      find . -path "./build*" -prune -o -path "./$pattern" -type f -print | sed 's|^\./||'
    done | sort -u
  fi
}

echo "lint: layout (clang-format $(clang-format --version | grep -o '[0-9][0-9.]*' | head -n 1))"
mapfile -t sources < <(list_sources '*.cc' '*.h')
unformatted=()
for file in "${sources[@]}"; do
  clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "lint: ${#unformatted[@]} of ${#sources[@]} files differ from .clang-format:"
  printf '  %s\n' "${unformatted[@]}"
  failed=1
fi

echo "lint: clang-tidy over core/, files/, cli/ and ui/"
cmake --preset lint >/dev/null
# The browser's half (*-web.cc) compiles only with emscripten's headers, as web/ does.
mapfile -t native < <(list_sources 'core/*.cc' 'files/*.cc' 'cli/*.cc' 'ui/*.cc' |
  grep -v -e '-win32\.cc$' -e '-web\.cc$' || true)
mapfile -t windows < <(list_sources 'core/*-win32.cc' 'files/*-win32.cc' 'cli/*-win32.cc' \
  'ui/*-win32.cc' || true)
log=$build/clang-tidy.log
: >"$log"
# clang-tidy prints "N warnings generated." for what it suppressed; only findings are kept.
tidy_filter() { grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' || true; }

if [ ${#native[@]} -gt 0 ]; then
  printf '%s\n' "${native[@]}" |
    xargs -P "$jobs" -n 1 clang-tidy -p "$build" --quiet >>"$log" 2>&1 || failed=1
fi

if [ ${#windows[@]} -gt 0 ]; then
  if command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1; then
    # The C++ library and Windows headers of mingw-w64; clang keeps its own compiler headers.
    mapfile -t win_includes < <(x86_64-w64-mingw32-g++-posix -x c++ -E -v - </dev/null 2>&1 |
      sed -n '/#include <...> search starts here/,/End of search list/p' | sed -n 's/^ //p' |
      grep -v -E '/lib/gcc/[^ ]*/include(-fixed)?$' || true)
    # The Windows files as the Windows build compiles them, from its compile database, with
    # mingw-w64's C++ library and Windows headers; clang keeps its own compiler headers.
    cmake --preset windows >/dev/null
    win_args=(--extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-nostdinc++)
    for dir in "${win_includes[@]}"; do win_args+=("--extra-arg=-isystem$dir"); done
    printf '%s\n' "${windows[@]}" |
      xargs -P "$jobs" -n 1 clang-tidy -p build-win --quiet "${win_args[@]}" >>"$log" 2>&1 ||
      failed=1
  else
    echo "lint: ${windows[*]} not checked: x86_64-w64-mingw32-g++-posix is missing" >>"$log"
    failed=1
  fi
fi
tidy_filter <"$log"

echo "lint: the core's layers (tools/check_includes.py)"
python3 tools/check_includes.py "$root" || failed=1

if [ "$failed" -ne 0 ]; then
  echo "lint: FAILED"
  exit 1
fi
echo "lint: clean"
