#!/usr/bin/env bash
# Runs one Windows program under Wine in the project's prefix; ctest's emulator for the
# cross-compiled tests. Console programs need no display.
set -eu
. "$(dirname "$0")/wine-env.sh"
pixmora_prepare_prefix
pixmora_wine "$@"
