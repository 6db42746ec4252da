#!/usr/bin/env bash
# Installs, through apt-get, the Debian packages the build, the game and the
# tests need, skipping those already present. Safe to run again at any time.
#   scripts/install-deps.sh           the build, the game, the tests, the package
#   scripts/install-deps.sh --bench   also the programs only the benches play
#                                     against or run under (XBoard, MaxQi, Sjaak II)
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libsqlite3-dev sqlite3 librapidxml-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-wqy-microhei
  fairy-stockfish xvfb xauth
  desktop-file-utils dpkg-dev
)
if [ "${1:-}" = --bench ]; then
  packages+=(xboard fairymax sjaakii)
fi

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
