# The list of 象棋路边摊 was last left at its end (offset 0 shows the last rows).
sed -i 's/pos3="[^"]*"/pos3="0"/' "$DATA_DIR/ZERoduzConfig.xml"
grep -q 'pos3="0"' "$DATA_DIR/ZERoduzConfig.xml"
