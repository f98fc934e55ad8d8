# Sourced by the scripts that run Windows programs under Wine. Sets up, once, a Wine prefix of
# the build's own (WINEPREFIX, default build-win/wineprefix) and exports what the Wine processes
# need. The Japanese locale is set for the Wine processes only, so that programs see code page
# 932 and a Japanese fixed-pitch font serves "Terminal", as on Japanese Windows.
pixmora_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$pixmora_root/build-win/wineprefix}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
pixmora_wine_lang=ja_JP.UTF-8

pixmora_wine() { LANG=$pixmora_wine_lang LC_ALL=$pixmora_wine_lang wine "$@"; }

pixmora_prepare_prefix() {
  if [ -f "$WINEPREFIX/.pixmora-prefix-ready" ]; then return 0; fi
  mkdir -p "$WINEPREFIX"
  # Tests start in parallel: the first one makes the prefix, the others wait for it.
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ -f "$WINEPREFIX/.pixmora-prefix-ready" ]; then exec 9>&-; return 0; fi
  # Made without a display: wineboot then creates no windows and needs no X server.
  (unset DISPLAY; LANG=$pixmora_wine_lang LC_ALL=$pixmora_wine_lang wineboot -i) >/dev/null 2>&1
  # Without a window manager, Wine waits about 2 s whenever a message box or file dialog closes
  # unless its windows are unmanaged.
  (unset DISPLAY; LANG=$pixmora_wine_lang LC_ALL=$pixmora_wine_lang \
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f) >/dev/null 2>&1
  # Caption buttons are glyphs of Wine's Marlett font, which Debian's Wine does not load from
  # its data folder by itself; without it they draw as "0 1 r".
  if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  fi
  (unset DISPLAY; wineserver -w) >/dev/null 2>&1
  touch "$WINEPREFIX/.pixmora-prefix-ready"
  exec 9>&-
}
