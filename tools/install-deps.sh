#!/usr/bin/env bash
# Installs what Orvanta needs on Debian 12. Idempotent: a second run installs
# nothing and takes a few seconds.
#
#   install-deps.sh          what the program needs to build and run (`make run`)
#   install-deps.sh --test   that, plus the peers of the tests, benchmarks and
#                            fuzzers (`make test`, `make bench`, `make fuzz`)
#   install-deps.sh --check  fails when the lists overlap or a peer's system
#                            service is enabled at boot or running
#
# No install leaves a service behind: the tests start private instances of
# the mail and calendar servers, so the system ones are never started during
# the install and are disabled at boot after it.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive

# The program: its build (SDL3 is built from source below, hence its
# development headers), the start-up package's shader compiler, the software
# Vulkan driver and Xvfb of tools/run-orvanta.sh, and the desktop tools the
# program runs (install, opener, downloads, publish).
RUN_PACKAGES=(
  build-essential cmake pkg-config git lld binutils ccache dpkg-dev python3
  libstb-dev libcurl4-openssl-dev libssl-dev zlib1g-dev curl wget
  libvulkan-dev mesa-vulkan-drivers glslang-dev spirv-tools
  xvfb
  libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxi-dev libxss-dev
  libxfixes-dev libxkbcommon-dev libxtst-dev libwayland-dev wayland-protocols
  libdrm-dev libgbm-dev libegl-dev libudev-dev libdbus-1-dev libpulse-dev libasound2-dev
  desktop-file-utils xdg-utils shared-mime-info locales
)

# The peers of the tests (reference libraries, servers, viewers and checkers),
# of `make bench` (Google Benchmark, Chromium and the compared libraries) and
# of `make fuzz` (clang with libFuzzer).
TEST_PACKAGES=(
  libgtest-dev glslang-tools vulkan-validationlayers vulkan-tools
  xdotool x11-apps x11-utils imagemagick openbox
  libglm-dev libfftw3-dev libcrypto++-dev libmythes-dev mythes-en-us
  python3-aiosmtpd python3-html5lib dovecot-imapd radicale openssl
  qpdf poppler-utils zbar-tools fonts-urw-base35 chromium
  libbenchmark-dev libsqlite3-dev libpcre2-dev libpng-dev
  clang libclang-rt-14-dev llvm
  qemu-user
)

# The system services the peers above bring along.
PEER_SERVICES=(dovecot.service dovecot.socket radicale.service)

systemd_running() { [ -d /run/systemd/system ]; }

service_enabled() {
  local unit=$1 state
  state=$(systemctl is-enabled "$unit" 2>/dev/null || true)
  case "$state" in enabled|enabled-runtime|linked|linked-runtime) return 0 ;; esac
  [ "${unit##*.}" = service ] && compgen -G "/etc/rc[2-5].d/S??${unit%.*}" >/dev/null
}

service_running() {
  local unit=$1
  if systemd_running; then
    systemctl is-active --quiet "$unit"
  else
    [ "${unit##*.}" = service ] && service "${unit%.*}" status >/dev/null 2>&1
  fi
}

check() {
  local failed=0 p q
  for p in "${TEST_PACKAGES[@]}"; do
    for q in "${RUN_PACKAGES[@]}"; do
      if [ "$p" = "$q" ]; then echo "install-deps: $p is in both lists"; failed=1; fi
    done
  done
  for unit in "${PEER_SERVICES[@]}"; do
    if service_enabled "$unit"; then echo "install-deps: $unit is enabled at boot"; failed=1; fi
    if service_running "$unit"; then echo "install-deps: $unit is running"; failed=1; fi
  done
  return $failed
}

case "${1:-}" in
  "") PACKAGES=("${RUN_PACKAGES[@]}") ;;
  --test) PACKAGES=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  --check) check; exit ;;
  *) echo "usage: $0 [--test | --check]" >&2; exit 2 ;;
esac

# One query for all: a second run stays quick.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null | awk '/install ok installed$/ {print $1}' || true)
missing=()
for p in "${PACKAGES[@]}"; do
  grep -qxF "$p" <<<"$installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  # While apt runs, invoke-rc.d asks policy-rc.d and starts nothing (101:
  # action forbidden). A policy the machine already has is left as it is.
  policy=/usr/sbin/policy-rc.d
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' | $SUDO tee "$policy" >/dev/null
    $SUDO chmod 755 "$policy"
    trap '$SUDO rm -f "$policy"' EXIT
  fi
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Installed packages enable their units at boot whatever the policy says:
# disable them, and stop any that an earlier install left running.
for unit in "${PEER_SERVICES[@]}"; do
  [ -n "$(systemctl list-unit-files --no-legend "$unit" 2>/dev/null)" ] || continue
  if service_enabled "$unit"; then $SUDO systemctl disable --quiet "$unit" 2>/dev/null || true; fi
  if service_running "$unit"; then
    if systemd_running; then $SUDO systemctl stop "$unit" || true
    else $SUDO service "${unit%.*}" stop >/dev/null 2>&1 || true; fi
  fi
done

# Debian 12 has no SDL3: build it from the source package of the next release.
if ! pkg-config --exists sdl3; then
  src_list=/etc/apt/sources.list.d/orvanta-trixie-src.sources
  if [ ! -f "$src_list" ]; then
    # Take the archive address from the machine's own configuration.
    uri=$(grep -h -m1 -E '^URIs:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | awk '{print $2}')
    if [ -z "${uri:-}" ]; then
      uri=$(grep -h -m1 -E '^deb ' /etc/apt/sources.list 2>/dev/null | awk '{print $2}')
    fi
    printf 'Types: deb-src\nURIs: %s\nSuites: trixie\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' "$uri" \
      | $SUDO tee "$src_list" >/dev/null
    $SUDO apt-get update -qq
  fi
  work=$(mktemp -d)
  (
    cd "$work"
    apt-get source -qq --download-only libsdl3 >/dev/null 2>&1 || apt-get source --download-only libsdl3
    dpkg-source -x --no-check libsdl3_*.dsc sdl3 >/dev/null
    cmake -S sdl3 -B build -DCMAKE_BUILD_TYPE=Release -DSDL_TESTS=OFF -DSDL_EXAMPLES=OFF >/dev/null
    cmake --build build -j"$(nproc)" >/dev/null
    $SUDO cmake --install build >/dev/null
  )
  rm -rf "$work"
  $SUDO ldconfig
  pkg-config --modversion sdl3
fi
