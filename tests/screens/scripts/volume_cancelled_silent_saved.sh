# 取消 put the knob back where it was; silent mode is in the settings file.
set -e
cd "$ARTIFACTS"
cmp -s volume_before.png volume_after_cancel.png
if cmp -s volume_before.png volume_dragged.png; then exit 1; fi
grep -q 'slient="true"' "$DATA_DIR/ZERoduzConfig.xml"
