#!/usr/bin/env bash
# What the web build and its browser test need from Debian, besides scripts/install-deps.sh:
# Emscripten, Chromium (the test's browser), fonttools (pyftsubset cuts the page's fonts down),
# and a deb-src entry so the wasm libraries can be built from Debian's own source packages.
# Quiet and quick when all are present.
set -euo pipefail

PACKAGES=(emscripten chromium dpkg-dev npm nodejs fonttools)
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

# A deb-src entry for the suites and mirrors of the machine's own Debian entry.
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
  list=/etc/apt/sources.list.d/lorq-debian-src.sources
  suites=$(grep -h '^Suites:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1 | cut -d: -f2)
  uris=$(grep -h '^URIs:' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1 | cut -d: -f2-)
  echo "install-web-deps: adding $list" >&2
  printf 'Types: deb-src\nURIs:%s\nSuites:%s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "${uris:- http://deb.debian.org/debian}" "${suites:- bookworm bookworm-updates}" | $SUDO tee "$list" >/dev/null
  updated=1
fi

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    # node from another source (nodesource) also brings npm
    { [ "$pkg" = npm ] || [ "$pkg" = nodejs ]; } && command -v npm >/dev/null && continue
    missing+=("$pkg")
  fi
done
if [ ${#missing[@]} -gt 0 ] || [ -n "${updated:-}" ]; then
  $SUDO apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-web-deps: installing ${missing[*]}" >&2
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
