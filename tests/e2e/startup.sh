#!/usr/bin/env bash
# The real viewer under Xvfb: the start-up question, the window, the first page, quitting.
source "$(dirname "$0")/lib.bash"

"$GENERATOR" "$WORK/issue" >/dev/null
IMAGES="$WORK/issue/MAG/zorResources/Images"
BG_CORNER=$(rgb "$IMAGES/zor.jpg" 20 20)
INFO_SIZE=($(identify -format "%w %h" "$WORK/issue/MAG/INFO/zor.png"))
INFO_CENTRE=$(rgb "$WORK/issue/MAG/INFO/zor.png" $((INFO_SIZE[0] / 2)) $((INFO_SIZE[1] / 2)))

xvfb_start

# Cancel: no main window, exit code 0.
viewer_start "$VIEWER" "$WORK/issue"
viewer_answer Escape
if viewer_wait_exit; then pass "Cancel ends with 0"; else fail "Cancel exit code $?"; fi

# No: a 1024x768 window captioned "zOr discmag" on the page, the INFO picture framed.
for quit_key in q Escape shift+q; do
  viewer_start "$VIEWER" "$WORK/issue"
  viewer_answer n
  VIEWER_WINDOW=$(window_wait "zOr discmag")
  geometry=$(xdotool getwindowgeometry "$VIEWER_WINDOW" | sed -n 's/.*Geometry: //p')
  [ "$geometry" = "1024x768" ] && pass "window 1024x768" || fail "window geometry $geometry"
  if [ "$quit_key" = q ]; then
    if wait_for_pixel "$WORK/page.png" 20 20 "$BG_CORNER" 12 90; then
      pass "background shown"
    else
      fail "background not shown: $(rgb "$WORK/page.png" 20 20) want $BG_CORNER"
    fi
    sleep 1
    snap "$WORK/page.png"
    # The INFO picture is centred on (516, 410) in the frame.
    expect_pixel "$WORK/page.png" 516 410 "$INFO_CENTRE" 12 "INFO picture framed"
  else
    sleep 2
  fi
  viewer_key "$quit_key"
  if viewer_wait_exit; then pass "$quit_key ends with 0"; else fail "$quit_key: exit code $?"; fi
done

finish
