#!/usr/bin/env bash
# Installs what Orvanta needs on Debian 12. Idempotent: a second run installs
# nothing and takes a few seconds.
#
#   install-deps.sh [--units FILE]          what the program needs to build and
#                                           run (`make run`)
#   install-deps.sh --test [--units FILE]   that, plus the peers of the tests,
#                                           benchmarks and fuzzers (`make test`,
#                                           `make bench`, `make fuzz`)
#   install-deps.sh --check [--units FILE]  fails when the lists overlap or a
#                                           peer service named in FILE is
#                                           enabled at boot or running
#
# The tests start private instances of the mail and calendar servers. When a
# run installs one of them, the system services it brings are not started
# during the install and are disabled at boot after it, and their names are
# added to FILE (build/.deps-units unless given; the Makefile keeps it beside
# its stamps). A service whose package the machine had before the run is the
# machine's own: never stopped, disabled or judged.
#
# JOBS: the parallel jobs of the SDL3 build (the processor count unless given).
# ORVANTA_DEPS_ROOT stands for / in the paths the script looks at itself (the
# rc folders, systemd's run folder, apt's start policy): the tests point it at
# a folder of their own; unset on a real machine.
set -euo pipefail

usage() { echo "usage: $0 [--test | --check] [--units FILE]" >&2; exit 2; }
mode=
units_file=$(cd "$(dirname "$0")/.." && pwd)/build/.deps-units
while [ $# -gt 0 ]; do
  case "$1" in
    --test|--check) [ -z "$mode" ] || usage; mode=$1 ;;
    --units) [ $# -ge 2 ] || usage; units_file=$2; shift ;;
    *) usage ;;
  esac
  shift
done
case "$units_file" in */*) ;; *) units_file=./$units_file ;; esac
root=${ORVANTA_DEPS_ROOT:-}

if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive

# The program: its build (Ninja runs it; SDL3 is built from source below,
# hence its development headers), the start-up package's shader compiler, the
# software Vulkan driver and Xvfb of tools/run-orvanta.sh, and the desktop
# tools the program runs (install, opener, downloads, publish).
RUN_PACKAGES=(
  build-essential cmake ninja-build pkg-config git lld binutils ccache dpkg-dev python3
  libstb-dev libcurl4-openssl-dev libssl-dev zlib1g-dev curl wget
  libvulkan-dev mesa-vulkan-drivers glslang-dev spirv-tools
  xvfb
  libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxi-dev libxss-dev
  libxfixes-dev libxkbcommon-dev libxtst-dev libwayland-dev wayland-protocols
  libdrm-dev libgbm-dev libegl-dev libudev-dev libdbus-1-dev libpulse-dev libasound2-dev
  desktop-file-utils xdg-utils shared-mime-info locales
)

# The peers of the tests (reference libraries, servers, viewers and checkers,
# GLib's desktop-entry launcher through python3-gi),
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
  qemu-user strace python3-gi gir1.2-glib-2.0
)

# The system services the peers above bring along, each line the package that
# holds their unit files and init script, then the units.
PEER_SERVICES=(
  "dovecot-core dovecot.service dovecot.socket"
  "radicale radicale.service"
)

have() { command -v "$1" >/dev/null 2>&1; }
# The path of an init tool (service, update-rc.d), or "": a user's PATH often
# lacks /usr/sbin, where they live (sudo's has it).
init_tool() { command -v "$1" 2>/dev/null || { [ -x "/usr/sbin/$1" ] && echo "/usr/sbin/$1"; } || true; }
systemd_running() { [ -d "$root/run/systemd/system" ]; }
# A unit's init script shares its name; sockets have none.
init_script() { [ "${1##*.}" = service ]; }

service_enabled() {
  local unit=$1 state
  if have systemctl; then
    state=$(systemctl is-enabled "$unit" 2>/dev/null || true)
    case "$state" in enabled|enabled-runtime|linked|linked-runtime) return 0 ;; esac
  fi
  init_script "$unit" && compgen -G "$root/etc/rc[2-5].d/S??${unit%.*}" >/dev/null
}

service_running() {
  local unit=$1
  if systemd_running; then
    systemctl is-active --quiet "$unit"
  else
    local service
    service=$(init_tool service)
    init_script "$unit" && [ -n "$service" ] && "$service" "${unit%.*}" status >/dev/null 2>&1
  fi
}

# The units that runs of this script installed, one per line.
remembered_units() {
  local unit
  [ -f "$units_file" ] || return 0
  while read -r unit; do
    case "$unit" in ''|*[!A-Za-z0-9@._-]*) continue ;; esac
    printf '%s\n' "$unit"
  done <"$units_file"
}

check() {
  local failed=0 p q unit units
  for p in "${TEST_PACKAGES[@]}"; do
    for q in "${RUN_PACKAGES[@]}"; do
      if [ "$p" = "$q" ]; then echo "install-deps: $p is in both lists"; failed=1; fi
    done
  done
  mapfile -t units < <(remembered_units)
  for unit in "${units[@]}"; do
    if service_enabled "$unit"; then echo "install-deps: $unit is enabled at boot"; failed=1; fi
    if service_running "$unit"; then echo "install-deps: $unit is running"; failed=1; fi
  done
  return $failed
}

case "$mode" in
  "") PACKAGES=("${RUN_PACKAGES[@]}") ;;
  --test) PACKAGES=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  --check) check; exit ;;
esac

# Fills the set `installed` with those of the packages given that are installed.
declare -A installed
query_installed() {
  local p
  installed=()
  while read -r p; do
    [ -n "$p" ] && installed[$p]=1
  done < <(dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null | awk '/install ok installed$/ {print $1}' || true)
}

# One query for all, the peer services' packages too: a second run stays quick.
owners=()
for entry in "${PEER_SERVICES[@]}"; do owners+=("${entry%% *}"); done
query_installed "${PACKAGES[@]}" "${owners[@]}"
missing=()
for p in "${PACKAGES[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
absent=()
for owner in "${owners[@]}"; do
  [ -n "${installed[$owner]:-}" ] || absent+=("$owner")
done
status=0
new_units=()
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  # While apt runs, invoke-rc.d asks policy-rc.d and starts nothing (101:
  # action forbidden). A policy the machine already has is left as it is.
  policy=$root/usr/sbin/policy-rc.d
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' | $SUDO tee "$policy" >/dev/null
    $SUDO chmod 755 "$policy"
    trap '$SUDO rm -f "$policy"' EXIT
  fi
  $SUDO apt-get update -qq
  # A failed install may still have installed some packages: their services
  # are dealt with below before the failure ends the run.
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" || status=$?

  # The services of the packages this run installed (directly or as a
  # dependency): the machine had none of them before.
  if [ ${#absent[@]} -gt 0 ]; then
    query_installed "${absent[@]}"
    for entry in "${PEER_SERVICES[@]}"; do
      read -r -a words <<<"$entry"
      if [ -n "${installed[${words[0]}]:-}" ]; then new_units+=("${words[@]:1}"); fi
    done
  fi
fi

if [ ${#new_units[@]} -gt 0 ]; then
  mkdir -p "${units_file%/*}"
  { remembered_units; printf '%s\n' "${new_units[@]}"; } | sort -u >"$units_file.new"
  mv -f "$units_file.new" "$units_file"
  # Installed packages enable their units at boot whatever the policy says,
  # and a policy the machine had may have let them start: disable and stop.
  update_rc=$(init_tool update-rc.d)
  service=$(init_tool service)
  for unit in "${new_units[@]}"; do
    if service_enabled "$unit"; then
      if have systemctl; then $SUDO systemctl disable --quiet "$unit" 2>/dev/null || true
      elif init_script "$unit" && [ -n "$update_rc" ]; then
        $SUDO "$update_rc" "${unit%.*}" disable >/dev/null 2>&1 || true
      fi
    fi
    if service_running "$unit"; then
      if systemd_running; then $SUDO systemctl stop "$unit" || true
      else $SUDO "$service" "${unit%.*}" stop >/dev/null 2>&1 || true; fi
    fi
  done
fi
[ "$status" -eq 0 ] || exit "$status"

# Debian 12 has no SDL3: build it from the source package of the next release.
if ! pkg-config --exists sdl3; then
  jobs=${JOBS:-$(nproc)}
  case "$jobs" in
    ''|*[!0-9]*|0) echo "install-deps: JOBS must be a positive number, not '$jobs'" >&2; exit 2 ;;
  esac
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
    cmake --build build -j"$jobs" >/dev/null
    $SUDO cmake --install build >/dev/null
  )
  rm -rf "$work"
  $SUDO ldconfig
  pkg-config --modversion sdl3
fi
