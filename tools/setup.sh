#!/usr/bin/env bash
# Installs what building and testing Pixmora needs on Debian 12, where it is missing. Safe to
# run again: it does nothing once everything is there. Runs as root, or through sudo.
set -eu

sudo_cmd=""
if [ "$(id -u)" -ne 0 ]; then sudo_cmd="sudo"; fi

# Debian package, and a file whose presence shows that it is installed.
packages=(
  "cmake:/usr/bin/cmake"
  "g++:/usr/bin/g++"
  "googletest:/usr/src/googletest/CMakeLists.txt"
  "libbenchmark-dev:/usr/include/benchmark/benchmark.h"
  "clang:/usr/bin/clang++"
  "clang-format:/usr/bin/clang-format"
  "clang-tidy:/usr/bin/clang-tidy"
  "libclang-rt-14-dev:/usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.fuzzer-x86_64.a"
  "g++-mingw-w64-x86-64-posix:/usr/bin/x86_64-w64-mingw32-g++-posix"
  "binutils-mingw-w64-x86-64:/usr/bin/x86_64-w64-mingw32-windres"
  "wine64:/usr/lib/wine/wine64"
  "wine:/usr/bin/wine"
  "fonts-wine:/usr/share/wine/fonts/marlett.ttf"
  "xvfb:/usr/bin/Xvfb"
  "xauth:/usr/bin/xauth"
  "x11-utils:/usr/bin/xwininfo"
  "imagemagick:/usr/bin/import"
  "fonts-ipafont-gothic:/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
  "gcc-avr:/usr/bin/avr-gcc"
  "binutils-avr:/usr/bin/avr-objcopy"
  "avr-libc:/usr/lib/avr/include/avr/io.h"
  "simavr:/usr/bin/simavr"
  "srecord:/usr/bin/srec_cat"
  "sdcc:/usr/bin/sdas8051"
  "sdcc-ucsim:/usr/bin/s51"
  "gputils:/usr/bin/gpasm"
  "cc65:/usr/bin/ca65"
  "locales:/usr/sbin/locale-gen"
  "simavr:/usr/bin/simavr"
  "ninja-build:/usr/bin/ninja"
  "groff-base:/usr/bin/groff"
  "dpkg-dev:/usr/bin/dpkg-shlibdeps"
  "dpkg-dev:/usr/bin/dpkg-source"
  "xz-utils:/usr/bin/xz"
  "debian-archive-keyring:/usr/share/keyrings/debian-archive-keyring.gpg"
  "fonts-dejavu-core:/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
  "fonts-liberation:/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf"
  "fonts-freefont-otf:/usr/share/fonts/opentype/freefont/FreeMono.otf"
  "python3-freetype:/usr/lib/python3/dist-packages/freetype/__init__.py"
  "file:/usr/bin/file"
  "libstb-dev:/usr/include/stb/stb_image.h"
  "python3-pil:/usr/lib/python3/dist-packages/PIL/Image.py"
  "console-setup-linux:/usr/share/consolefonts/Lat15-VGA8.psf.gz"
  "xfonts-base:/usr/share/fonts/X11/misc/5x8.pcf.gz"
  "xfonts-utils:/usr/bin/bdftopcf"
  "kbd:/usr/bin/psfgettable"
  "pcf2bdf:/usr/bin/pcf2bdf"
  "emscripten:/usr/bin/emcc"
  "chromium:/usr/bin/chromium"
  "chromium-driver:/usr/bin/chromedriver"
  "python3-selenium:/usr/lib/python3/dist-packages/selenium/__init__.py"
)

missing=()
for entry in "${packages[@]}"; do
  name=${entry%%:*}
  file=${entry#*:}
  [ -e "$file" ] || missing+=("$name")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  $sudo_cmd apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends \
    "${missing[@]}"
fi

# Wine runs the program with a Japanese locale; glibc must know it.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  echo "setup: generating the ja_JP.UTF-8 locale"
  $sudo_cmd localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
