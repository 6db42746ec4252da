# Same position, same style: the screenshot after the restart is the one after 确定.
set -e
cd "$ARTIFACTS"
cmp -s styles_pieces_ok.png styles_pieces_restart.png
