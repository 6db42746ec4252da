# Black is the computer at level 8 now, and the game went on from the file's
# final position: the file's ten moves, 车二进四 and the computer's answer.
set -euo pipefail
grep -q 'ailevel="8"' "$DATA_DIR/ZERoduzConfig.xml"
"$(dirname "$0")/check_continued.sh" "h0h4" 12
