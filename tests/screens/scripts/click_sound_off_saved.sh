# After the restart the click sound is off in the settings file.
set -e
grep -q 'click_btn_sound=""' "$DATA_DIR/ZERoduzConfig.xml"
grep -q 'click_btn_sound_idx="4"' "$DATA_DIR/ZERoduzConfig.xml"
