#!/usr/bin/env bash
# Remakes the packaged images, sprite sheets and sounds in Resources/ with
# tools/assets (zeroduz-make-assets). The fonts it draws with and the OGG/MP3
# encoders are needed only here, so this script installs them itself; the
# game build needs none of them. The output is the same on every run.
# Leaves preview pictures in build/asset-preview*.png.
set -euo pipefail
cd "$(dirname "$0")/.."

tool_packages=(fonts-arphic-ukai fonts-arphic-uming fonts-wqy-microhei fonts-dejavu-core vorbis-tools lame
  python3-fonttools)
missing=()
for p in "${tool_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"${ZERODUZ_JOBS:-6}" --target zeroduz-make-assets

wav_dir=$(mktemp -d)
trap 'rm -rf "$wav_dir"' EXIT
./build/zeroduz-make-assets --out Resources --wav "$wav_dir" --preview build

# Effects as OGG Vorbis, the background music as MP3. A fixed stream serial
# number keeps the OGG files identical from run to run.
mkdir -p Resources/sound
for wav in "$wav_dir"/*.wav; do
  [ -e "$wav" ] || continue
  name=$(basename "$wav" .wav)
  if [ "$name" = bg_music ]; then
    lame --quiet --preset cbr 64 -m m "$wav" "Resources/sound/$name.mp3"
  else
    oggenc --quiet -q 4 --serial 20261222 -o "Resources/sound/$name.ogg" "$wav"
  fi
done
# The game font of value labels and button texts: AR PL UKai cut down to
# ASCII and the GB2312 repertoire the game keeps its texts in (anything
# else falls back per glyph to the system's CJK font at run time).
mkdir -p Resources/fonts
/usr/bin/python3 - >"$wav_dir/charset.txt" <<'PY'
import sys
chars = {chr(c) for c in range(0x20, 0x7F)}
for hi in range(0xA1, 0xF8):
    for lo in range(0xA1, 0xFF):
        try:
            chars.add(bytes([hi, lo]).decode("gb2312"))
        except UnicodeDecodeError:
            pass
sys.stdout.write("".join(sorted(chars)))
PY
/usr/bin/python3 -m fontTools.subset /usr/share/fonts/truetype/arphic/ukai.ttc --font-number=0 \
  --text-file="$wav_dir/charset.txt" --no-hinting --output-file="Resources/fonts/Marker Felt.ttf"
{
  echo "Marker Felt.ttf is AR PL UKai CN (Debian package fonts-arphic-ukai), cut down by"
  echo "scripts/remake-assets.sh to ASCII and the GB2312 characters; distributed under the"
  echo "Arphic Public License below."
  echo
  cat /usr/share/doc/fonts-arphic-ukai/copyright
} >Resources/fonts/LICENSE-Marker-Felt.txt

echo "assets written to Resources/; previews in build/asset-preview*.png"
