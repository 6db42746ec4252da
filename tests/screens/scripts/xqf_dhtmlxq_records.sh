# A famous game (25 moves, Red won) as other programs keep it: an encrypted XQF
# file with two variations on its first move (the extension in capitals), a
# DhtmlXQ text file, a text file that is no record, and the DhtmlXQ text in
# UTF-8, as a page's copied text, ready for the clipboard.
set -euo pipefail
folder="$DATA_DIR/card/棋谱"
mkdir -p "$folder"
game="$(dirname "$0")/../../data/pgn/chinese_gb2312_crlf.pgn"
"$BUILD_DIR/record-fixture" xqf 18 "$game" "$folder/名局.XQF" 2
"$BUILD_DIR/record-fixture" dhtmlxq "$game" "$folder/网页棋谱.txt"
echo "今天的笔记" > "$folder/笔记.txt"
"$BUILD_DIR/record-fixture" dhtmlxq "$game" /dev/stdout | iconv -f GBK -t UTF-8 > "$ARTIFACTS/copied_page.txt"
