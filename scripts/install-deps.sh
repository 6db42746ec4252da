#!/usr/bin/env bash
# Installs, through apt-get, the Debian packages the build, the game and the
# tests need, skipping those already present. Safe to run again at any time.
#   scripts/install-deps.sh           the build, the game, the tests, the package
#   scripts/install-deps.sh --bench   also the programs only the benches play
#                                     against or run under (XBoard, Sjaak II)
#   scripts/install-deps.sh --web     also what the web build needs (Emscripten,
#                                     Tcl for SQLite's amalgamation, Chromium for
#                                     its test) and a deb-src entry for apt-get source
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libx11-dev x11-utils
  libsqlite3-dev sqlite3 librapidxml-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-wqy-microhei
  fairy-stockfish fairymax xvfb xauth
  desktop-file-utils dpkg-dev
)
case "${1:-}" in
  --bench) packages+=(xboard sjaakii) ;;
  --web) packages+=(emscripten tcl chromium python3-websocket) ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# apt-get source needs a deb-src line for the release the machine runs.
if [ "${1:-}" = --web ] && ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  . /etc/os-release
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$VERSION_CODENAME" "$VERSION_CODENAME" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/zeroduz-src.sources >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
fi
