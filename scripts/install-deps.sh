#!/usr/bin/env bash
# Installs the Debian packages the build uses; quiet and quick when all are present.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-dejavu-core xvfb libbox2d-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  nlohmann-json3-dev libssl-dev libfmt-dev libcli11-dev libstb-dev
  libcurl4-openssl-dev libcpp-httplib-dev libvorbis-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsigc++-2.0-dev
  clang libclang-rt-14-dev clang-format-14
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
