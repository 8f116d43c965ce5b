# Where a user points and clicks on the form, from the form's own places in the chord rules as
# data (which the build writes and CTest names as $KAVLO_CHORD_RULES), in pixels at 96 dpi from
# the window's client area. Source this file.
rules_data=${KAVLO_CHORD_RULES:?the chord rules as data, written by the build, are not named}

form_place() {  # CONTROL: its LEFT TOP WIDTH HEIGHT
    jq -r --arg control "$1" '.controls[$control] | [.left, .top, .width, .height]
        | map((. * 96 + 720) / 1440 | floor) | @tsv' "$rules_data"
}
read -r root_left root_top _ root_height < <(form_place cboRoot)
read -r chord_left _ chord_width _ < <(form_place cboChord)
read -r caption_left caption_top caption_width caption_height < <(form_place lblChord)
read -r _ tabs_top _ _ < <(form_place tabControl)
strip_height=$(jq '.controls.tabControl.stripHeight * 96 / 1440 | round' "$rules_data")

# Into each list's field, some way into its text, and onto the chord list's arrow, all at the
# fields' middle height.
root_field_x=$((root_left + 12))
chord_field_x=$((chord_left + 12))
chord_arrow_x=$((chord_left + chord_width - 4))
field_y=$((root_top + root_height / 2))
# The middle of each tab: Kavlo.exe's tabs are 900 twips wide, the Linux program's and the
# page's fit their captions and hold that point too; the middle of the strip.
tab_x() {  # INDEX
    echo $(((900 * $1 + 450) / 15))
}
tab_y=$((tabs_top + strip_height / 2))
# How many items the chord list holds.
chord_count=$(jq '.chords | length' "$rules_data")
