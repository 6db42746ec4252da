# Sourced by the use_*.sh steps with ENGINE (a program in tests/engines), PROTOCOL
# (0 UCI, 1 UCCI, 2 xboard) and NAME set: that engine becomes the computer
# opponent and the hint giver in the settings file the first start wrote, at one
# second a move for both.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../engines" && pwd)
config=$DATA_DIR/ZERoduzConfig.xml
[ -f "$config" ] || { echo "no settings file yet"; exit 1; }
sed -i -e 's/Offline_Level1="[0-9]*"/Offline_Level1="1"/' -e 's/Offline_Level2="[0-9]*"/Offline_Level2="1"/' \
  -e 's|<engines.*</engines>||' -e '/^[[:space:]]*<engines/,/<\/engines>/d' -e "s|</xml>|<engines opponent=\"1\" hints=\"1\" analysis=\"1\"><engine path=\"$here/$ENGINE\" protocol=\"$PROTOCOL\" name=\"$NAME\" option=\"\" value=\"0\"/></engines></xml>|" \
  "$config"
grep -q "<engines" "$config"
: >"$ARTIFACTS/engine-pids"
echo "$NAME" >"$ARTIFACTS/engine-pids.name"
