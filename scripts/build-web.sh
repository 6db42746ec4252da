#!/usr/bin/env bash
# Builds the game for the browser into build-web/zeroduz.html (+ .js, .wasm,
# .worker.js, .data). Installs what is missing first (Emscripten, the source
# packages' tools, the fonts the page packages), builds the libraries from
# Debian's source packages once (scripts/web-deps.sh, cached in build-web/),
# then the game. Serve it with scripts/serve-web.sh. ZERODUZ_WEB_CACHE puts the
# built libraries elsewhere than build-web/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --web
./scripts/web-deps.sh
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs
sysroot=${ZERODUZ_WEB_CACHE:-$PWD/build-web}/sysroot
export PKG_CONFIG_LIBDIR=$sysroot/lib/pkgconfig EM_PKG_CONFIG_PATH=$sysroot/lib/pkgconfig
mkdir -p build-web
emcmake cmake -S . -B build-web/game -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$sysroot" -DCMAKE_FIND_ROOT_PATH="$sysroot" \
  -DCMAKE_CXX_FLAGS="-I$sysroot/include" >build-web/game.log 2>&1 ||
  { tail -n 30 build-web/game.log; exit 1; }
cmake --build build-web/game -j"${ZERODUZ_WEB_JOBS:-$(nproc)}" --target zeroduz
for ext in html js wasm worker.js data; do
  cp "build-web/game/zeroduz.$ext" build-web/
done
echo "web: build-web/zeroduz.html ($(du -ch build-web/zeroduz.{js,wasm,worker.js,data} | tail -n 1 | cut -f1) to download)"
