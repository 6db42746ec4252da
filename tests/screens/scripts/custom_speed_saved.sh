# The last number typed is the stored custom speed.
set -e
grep -q 'speedtype="3" speednum="2.500000"' "$DATA_DIR/ZERoduzConfig.xml"
