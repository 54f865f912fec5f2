#!/usr/bin/env bash
# Starts Orvanta; without a display it starts a private Xvfb server first and
# pins Vulkan to Mesa's software driver.
set -euo pipefail
exe=$1; shift
export SDL_AUDIO_DRIVER=${SDL_AUDIO_DRIVER:-dummy}
if [ -z "${DISPLAY:-}" ]; then
  exec bash "$(dirname "$0")/with-xvfb.sh" "$exe" "$@"
fi
exec "$exe" "$@"
