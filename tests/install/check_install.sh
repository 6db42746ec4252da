#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the result as a user
# would meet it: the programs, resources, desktop entry and icons in their
# places; the desktop entry valid; the installed game run headless from
# another folder with a fresh data folder (title, hub, a game, one move), its
# resources found beside itself; the installed engine finding its book.
#   check_install.sh BUILD_DIR SCRIPT [ARTIFACT_DIR]
set -euo pipefail
build=$1 script=$2 artifacts=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "install"; }
prefix=$(realpath "$prefix")

for f in bin/zeroduz bin/zeroduz-engine bin/zeroduz-pgn share/zeroduz/ai/BOOK.DAT share/zeroduz/db/chess.db \
  share/zeroduz/fonts share/applications/zeroduz.desktop share/doc/zeroduz/README.md; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
for size in 16 22 24 32 48 64 128 256 512; do
  [ -s "$prefix/share/icons/hicolor/${size}x${size}/apps/zeroduz.png" ] || fail "missing the ${size}px icon"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/zeroduz.desktop" || fail "desktop entry"
else
  echo "desktop-file-validate missing (scripts/install-deps.sh installs it): entry not validated"
fi
grep -qx 'Name=ZERoduz' "$prefix/share/applications/zeroduz.desktop" || fail "desktop name"
grep -qx 'Categories=Game;BoardGame;' "$prefix/share/applications/zeroduz.desktop" || fail "desktop categories"

# Nothing may lead the programs to the build or source tree.
unset ZERODUZ_RESOURCES ZERODUZ_RESOURCES_DIR ZERODUZ_DATA_DIR ZERODUZ_CARD_DIR
mkdir -p "$work/elsewhere"
cd "$work/elsewhere"
"$prefix/bin/zeroduz" --version | grep -q '^ZERoduz [0-9]' || fail "--version"
"$prefix/bin/zeroduz" --help | grep -qx "resources in use: $prefix/share/zeroduz/" ||
  fail "resources: $("$prefix/bin/zeroduz" --help | tail -n 1)"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$prefix/bin/zeroduz" --headless --script "$script" \
  --data-dir "$work/data" --card-dir "$work/card" >"$work/game.log" 2>&1 || { cat "$work/game.log"; fail "game"; }
[ -s "$work/data/ZERoduzConfig.xml" ] || fail "the fresh data folder got no settings"
[ -n "$artifacts" ] && mkdir -p "$artifacts" && cp installed-game.png "$artifacts/"
answer=$(printf 'position startpos\ngo\n' | "$prefix/bin/zeroduz-engine")
grep -q '^info string book move' <<<"$answer" || fail "the installed engine has no book: $answer"
"$prefix/bin/zeroduz-pgn" --version >/dev/null || fail "zeroduz-pgn"
echo "install checks passed"
