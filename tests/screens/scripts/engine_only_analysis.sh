# The engine of the settings analyses only: the built-in engine plays and hints.
set -euo pipefail
config=$DATA_DIR/ZERoduzConfig.xml
sed -i -e 's/<engines opponent="[0-9]*" hints="[0-9]*"/<engines opponent="0" hints="0"/' "$config"
grep -q '<engines opponent="0" hints="0" analysis="1"' "$config" || { grep '<engines' "$config"; exit 1; }
