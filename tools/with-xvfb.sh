#!/usr/bin/env bash
# Runs a command under a private Xvfb display with Vulkan pinned to lavapipe.
set -euo pipefail
lvp=/usr/share/vulkan/icd.d/lvp_icd.x86_64.json
export VK_DRIVER_FILES=$lvp VK_ICD_FILENAMES=$lvp
export SDL_AUDIO_DRIVER=${SDL_AUDIO_DRIVER:-dummy}
# Xvfb chooses a free display number and reports it once it accepts clients.
ready=$(mktemp -u)
mkfifo "$ready"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$ready"' EXIT
read -r -t 20 display <"$ready"
export DISPLAY=":$display"
"$@"
