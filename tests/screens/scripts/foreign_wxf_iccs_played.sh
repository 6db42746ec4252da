# Black is a person now and the strength stayed at level 8; the game went on.
set -euo pipefail
grep -q 'ailevel="8"' "$DATA_DIR/ZERoduzConfig.xml"
"$(dirname "$0")/check_continued.sh" "h0h4 i6i5" 12
