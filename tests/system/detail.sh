# The share of detail in a screenshot of the game window: sourced, not run.
#
#   detail_share SHOT.png RATIO
#
# prints the percentage of the 2x2 blocks of device pixels of the picture below the menu bar
# (390x320 logical pixels at the bottom of the window) that are not all one colour. An
# ordinary picture enlarged by 2 has none; the pictures drawn for such screens have many.
detail_share() {
    local shot=$1 ratio=$2 width height
    width=$(awk -v r="$ratio" 'BEGIN { printf "%d", 390 * r + 0.5 }')
    height=$(awk -v r="$ratio" 'BEGIN { printf "%d", 320 * r + 0.5 }')
    # Each block against its own first pixel repeated: any difference marks the block.
    convert "$shot" -gravity south -crop "${width}x${height}+0+0" +repage -gravity northwest \
        \( +clone -sample 50% -sample 200% \) -compose difference -composite \
        -colorspace gray -threshold 0 -scale 50% -threshold 0 -format '%[fx:mean*100]' info:
}
