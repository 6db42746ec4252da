# 取消 left the file as it was: the opponent's pieces stand upright.
grep -q 'isface="false"' "$DATA_DIR/ZERoduzConfig.xml"
