# The computer on both sides, the built-in engine on Red at its top fixed level
# (特级大师, one second a move): the engine of the settings plays Black.
set -euo pipefail
config=$DATA_DIR/ZERoduzConfig.xml
sed -i -e 's/\(<offline[^>]*\) red="false"/\1 red="true"/' -e 's/\(<offline[^>]*\) ailevel="[0-9]*"/\1 ailevel="8"/' "$config"
grep -q '<offline[^>]* red="true" black="true"' "$config" || { grep '<offline' "$config"; exit 1; }
