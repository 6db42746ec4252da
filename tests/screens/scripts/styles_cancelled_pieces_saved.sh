# 取消 drew the board as before; the piece style is in the settings file, the board style is not.
set -e
cd "$ARTIFACTS"
cmp -s styles_before.png styles_after_cancel.png
if cmp -s styles_before.png styles_board_picked.png; then exit 1; fi
grep -q '<interfacesettitng chessesstyle="4" chessboardstyle="0"/>' "$DATA_DIR/ZERoduzConfig.xml"
grep -q 'speedtype="2"' "$DATA_DIR/ZERoduzConfig.xml"
