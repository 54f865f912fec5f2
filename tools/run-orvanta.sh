#!/usr/bin/env bash
# Starts Orvanta; without a display it starts a private Xvfb server first and
# pins Vulkan to Mesa's software driver.
set -euo pipefail
exe=$1; shift
export SDL_AUDIO_DRIVER=${SDL_AUDIO_DRIVER:-dummy}
# The build's SDK folder: with it, the desktop install copies the program into
# the user's program folder instead of moving it out of the build.
export Ku5_KoKri=${Ku5_KoKri:-$(cd "$(dirname "$exe")" && pwd)/sdk/}
# The start-up package the build wrote goes into the user's branded package
# folder (where the start-up looks first) when it is missing there or older,
# so a fresh machine starts without any download.
package="$(dirname "$exe")/sdk/Kri07__Mx_POST/Mx02__TxKuCho_DROMEL/SyKwi.000.dm"
if [ -f "$package" ] && [ -n "${HOME:-}" ]; then
  branded="${XDG_DATA_HOME:-$HOME}/.local/share/Orvanta/Dromelith_Branded"
  if [ ! -f "$branded/SyKwi.000.dm" ] || [ "$package" -nt "$branded/SyKwi.000.dm" ]; then
    mkdir -p "$branded"
    cp "$package" "$branded/SyKwi.000.dm.new" && mv -f "$branded/SyKwi.000.dm.new" "$branded/SyKwi.000.dm"
  fi
fi
if [ -z "${DISPLAY:-}" ]; then
  exec bash "$(dirname "$0")/with-xvfb.sh" "$exe" "$@"
fi
exec "$exe" "$@"
