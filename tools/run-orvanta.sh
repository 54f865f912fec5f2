#!/usr/bin/env bash
# Starts Orvanta; without a display it starts a private Xvfb server first and
# pins Vulkan to Mesa's software driver.
#
# Stopping: Ctrl+C, a kill of this script or a closed terminal (SIGINT, SIGTERM,
# SIGHUP) is passed on to the program, which then shuts down the normal way;
# the script waits for it and only then ends its Xvfb. The server runs in a
# session of its own, so the terminal's signals never reach it directly.
set -euo pipefail
exe=$1; shift
export SDL_AUDIO_DRIVER=${SDL_AUDIO_DRIVER:-dummy}
# The build's SDK folder: with it, the desktop install copies the program into
# the user's program folder instead of moving it out of the build.
export Ku5_KoKri=${Ku5_KoKri:-$(cd "$(dirname "$exe")" && pwd)/sdk/}

# The home folder as the program finds it: HOME, or without one (or with a
# relative one) the password database's home of the user; a HOME of "/root"
# stands for "/home/<name>",
# the name being the -u option's or the user's login name (for root started
# through sudo or pkexec, the calling user's).
program_home() {
  local uid name="" arg take="" given=${HOME:-}
  if [ "${given#/}" = "$given" ]; then
    name=$(getent passwd "$(id -u)" | cut -d: -f6 || true)
    if [ -n "$name" ] && [ -d "$name" ]; then printf '%s\n' "$name"; fi
    return
  fi
  if [ "${HOME,,}" != /root ]; then
    printf '%s\n' "$HOME"
    return
  fi
  for arg in "$@"; do
    if [ -n "$take" ]; then name=$arg; take=""; fi
    case "${arg,,}" in -u|--user) take=1 ;; esac
  done
  if [ -z "$name" ]; then
    uid=$(id -u)
    if [ "$uid" -eq 0 ]; then uid=${PKEXEC_UID:-${SUDO_UID:-0}}; fi
    name=$(getent passwd "$uid" | cut -d: -f1 || true)
  fi
  if [ -z "$name" ]; then name=${USER:-${LOGNAME:-}}; fi
  if [ -n "$name" ]; then printf '/home/%s\n' "$name"; fi
}

# The start-up package the build wrote goes into the user's branded package
# folder (where the start-up looks first) when it is missing there or differs,
# whatever the dates: a damaged copy is replaced, and the program checks the
# copy against the build's digest anyway. A copy cut short (a full disk, a
# signal) leaves no part file behind; the program then fetches the package
# itself.
package="$(dirname "$exe")/sdk/Kri07__Mx_POST/Mx02__TxKuCho_DROMEL/SyKwi.000.dm"
home=$(program_home "$@")
partial=
# An XDG folder that is unset, empty or relative counts as unset, as the
# program has it.
data=$home
case "${XDG_DATA_HOME:-}" in /*) data=$XDG_DATA_HOME ;; esac
if [ -f "$package" ] && [ -n "$home" ]; then
  branded="$data/.local/share/Orvanta/Dromelith_Branded"
  if ! cmp -s "$package" "$branded/SyKwi.000.dm"; then
    partial="$branded/SyKwi.000.dm.new"
    trap 'rm -f "$partial"' EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    trap 'exit 129' HUP
    if ! { mkdir -p "$branded" && cp "$package" "$partial" && mv -f "$partial" "$branded/SyKwi.000.dm"; }; then
      echo "run-orvanta: the start-up package could not be placed in $branded" >&2
    fi
    rm -f "$partial"
    partial=
    trap - EXIT INT TERM HUP
  fi
fi

xvfb=
ready=
finish() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  if [ -n "$ready" ]; then rm -f "$ready"; fi
}
trap finish EXIT

if [ -z "${DISPLAY:-}" ]; then
  lvp=/usr/share/vulkan/icd.d/lvp_icd.x86_64.json
  export VK_DRIVER_FILES=$lvp VK_ICD_FILENAMES=$lvp
  # Xvfb chooses a free display number and reports it once it accepts clients.
  ready=$(mktemp -u)
  mkfifo "$ready"
  setsid Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
  xvfb=$!
  read -r -t 20 display <"$ready"
  export DISPLAY=":$display"
fi

# In the background so that this script can pass signals on while it waits.
# Without job control bash would start it with SIGINT ignored and its input
# on /dev/null: both are undone here.
( trap - INT QUIT; exec "$exe" "$@" ) <&0 &
program=$!
for s in INT TERM HUP; do
  trap "kill -$s $program 2>/dev/null || true" "$s"
done
# A signal handled above ends the wait early; wait again until the program is gone.
while kill -0 "$program" 2>/dev/null; do
  wait "$program" || true
done
status=0
wait "$program" || status=$?
exit "$status"
