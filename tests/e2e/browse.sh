#!/usr/bin/env bash
# Browsing the demo issue with the mouse and keys: a tab, an artist, a work, the full-screen
# toggle and back, a thumbnail of the strip.
source "$(dirname "$0")/lib.bash"

"$GENERATOR" "$WORK/issue" >/dev/null
MAG="$WORK/issue/MAG"
BG="$MAG/zorResources/Images/zor.jpg"
first() { ls -1 "$1" | grep -v -x -e Thumbs.db -e Desktop.ini | LC_ALL=C sort -f | head -n 1; }
ARTIST=$(first "$MAG/HIRES")
WORK_FILE="$MAG/HIRES/$ARTIST/$(first "$MAG/HIRES/$ARTIST")"
SIZE=($(identify -format "%w %h\n" "$WORK_FILE" | head -n 1))
W=${SIZE[0]}; H=${SIZE[1]}
echo "first HIRES work: $WORK_FILE (${W}x${H})"
# Where the framed view puts the work's centre, and a pixel of the work there.
FX=$(( W <= 652 ? 516 - W / 2 : 195 )); FY=$(( H <= 475 ? 410 - H / 2 : 175 ))
PX=$(( W < 637 ? W / 2 : 318 )); PY=$(( H < 470 ? H / 2 : 235 ))
WORK_PIXEL=$(rgb "$WORK_FILE[0]" "$PX" "$PY")

xvfb_start
viewer_start "$VIEWER" "$WORK/issue"
viewer_answer n
viewer_wait_ready "$WORK/issue"

# The HIRES tab lists the artists: the first line's text covers the list band's background.
viewer_click 539 164
snap "$WORK/list.png"
list_differs=0
for x in $(seq 192 4 318); do
  if ! near "$(rgb "$WORK/list.png" "$x" 200)" "$(rgb "$BG" "$x" 200)" 24; then list_differs=1; break; fi
done
[ "$list_differs" = 1 ] && pass "section list drawn" || fail "no list text on the first line"

# The first artist, then the first work: framed at its centred position.
viewer_click 300 200
viewer_click 300 200
sleep 1
snap "$WORK/framed.png"
expect_pixel "$WORK/framed.png" $((FX + PX)) $((FY + PY)) "$WORK_PIXEL" 40 "work framed"

# A click in the frame shows it full screen on black; a second click brings the frame back.
viewer_click 516 410
snap "$WORK/full.png"
if [ "$W" -lt 1000 ] && [ "$H" -lt 740 ]; then
  expect_pixel "$WORK/full.png" 2 2 "0 0 0" 4 "full screen: black around the work"
fi
SX=$(( W < 1024 ? 512 - W / 2 : 0 )); SY=$(( H < 768 ? 384 - H / 2 : 0 ))
expect_pixel "$WORK/full.png" $((SX + PX)) $((SY + PY)) "$WORK_PIXEL" 40 "work full screen"
viewer_click 516 410
snap "$WORK/back.png"
expect_pixel "$WORK/back.png" 20 20 "$(rgb "$BG" 20 20)" 12 "framed again: the page is back"

# The first thumbnail of the strip opens its work in the frame.
viewer_move 215 725
snap "$WORK/hover.png"
viewer_click 215 725
sleep 1
snap "$WORK/thumb.png"
if cmp -s <(convert "$WORK/back.png" -crop 637x470+195+175 rgb:-) <(convert "$WORK/thumb.png" -crop 637x470+195+175 rgb:-); then
  fail "thumbnail click changed nothing in the frame"
else
  pass "thumbnail click opened a work"
fi

viewer_key q
if viewer_wait_exit; then pass "q ends with 0"; else fail "q: exit code $?"; fi
finish
