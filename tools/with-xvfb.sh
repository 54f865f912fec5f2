#!/usr/bin/env bash
# Runs a command under a private Xvfb display with Vulkan pinned to lavapipe.
set -euo pipefail
lvp=/usr/share/vulkan/icd.d/lvp_icd.x86_64.json
export VK_DRIVER_FILES=$lvp VK_ICD_FILENAMES=$lvp
export SDL_AUDIO_DRIVER=${SDL_AUDIO_DRIVER:-dummy}
for n in $(seq 90 140); do
  [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { display=$n; break; }
done
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do [ -e /tmp/.X11-unix/X$display ] && break; sleep 0.05; done
export DISPLAY=":$display"
"$@"
