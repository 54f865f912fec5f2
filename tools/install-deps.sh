#!/usr/bin/env bash
# Installs what Orvanta needs to build, run and test on Debian 12. Idempotent:
# a second run installs nothing and takes a few seconds.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive

PACKAGES=(
  build-essential cmake pkg-config git lld binutils
  libstb-dev libcurl4-openssl-dev curl wget
  libvulkan-dev mesa-vulkan-drivers vulkan-validationlayers vulkan-tools
  glslang-dev glslang-tools spirv-tools
  xvfb xdotool x11-apps x11-utils imagemagick openbox
  libgtest-dev libbenchmark-dev libglm-dev libfftw3-dev
  libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxi-dev libxss-dev
  libxfixes-dev libxkbcommon-dev libxtst-dev libwayland-dev wayland-protocols
  libdrm-dev libgbm-dev libegl-dev libudev-dev libdbus-1-dev libpulse-dev libasound2-dev
  python3 python3-aiosmtpd python3-html5lib dovecot-imapd radicale openssl
  desktop-file-utils xdg-utils shared-mime-info
  qpdf poppler-utils zbar-tools fonts-urw-base35 locales chromium
  dpkg-dev ccache libssl-dev zlib1g-dev libcrypto++-dev libsqlite3-dev libpcre2-dev libpng-dev
  clang libclang-rt-14-dev llvm
  libmythes-dev mythes-en-us
  qemu-user
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The dovecot and radicale packages start system services; tests run their own
# private instances, so the system ones are not wanted.
for svc in dovecot radicale; do
  $SUDO service "$svc" stop >/dev/null 2>&1 || true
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
