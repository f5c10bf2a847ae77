#!/usr/bin/env bash
# A headless tour of the viewer: starts it under Xvfb in ISSUE_DIR, answers the start-up
# question with No, drives it with xdotool and saves screenshots to SCREENS_DIR.
# usage: tour.sh VIEWER ISSUE_DIR SCREENS_DIR
set -euo pipefail
viewer="$1"; issue="$2"; screens="$3"
source "$(dirname "$0")/xvfb_lib.sh"
mkdir -p "$screens"
rm -f "$screens"/*.png

xvfb_start
trap xvfb_stop EXIT
viewer_start "$viewer" "$issue"
shot() { snap "$screens/$1.png"; echo "$screens/$1.png"; }

# The loading screen lasts only as long as the build: keep the first shot that shows it,
# the embedded picture up in the bottom-right corner and the middle of the screen still black
# (the fade that follows covers both).
loading_shot() {
  local file="$screens/01-loading.png" i seen
  window_wait "zOr discmag" >/dev/null
  for i in $(seq 1 60); do
    snap "$file"
    seen=$(convert "$file" \( -clone 0 -crop 137x100+887+668 -format '%[fx:mean>0.03]' -write info: +delete \) \
             -crop 300x200+362+284 -format '%[fx:maxima<0.02]' info: | tr -d '\n')
    [ "$seen" = "11" ] && break
  done
  echo "$file"
}

viewer_answer n
loading_shot
viewer_wait_ready "$issue"
shot 02-info-page
viewer_click 539 164        # the HIRES tab
shot 03-section-list
viewer_key Down; viewer_key Down; viewer_key Down
shot 04-scrolled-list
viewer_key Up; viewer_key Up; viewer_key Up
viewer_click 300 200        # the first artist
shot 05-item-list
viewer_click 300 200        # the first work
sleep 1
shot 06-framed-picture
viewer_click 516 410        # full screen
shot 07-full-screen
viewer_click 516 410        # back to the frame
viewer_move 216 725         # rest on the first thumbnail of the strip
shot 08-hover-preview
viewer_move 600 400
viewer_click 485 164        # the MUSIC tab
shot 09-music-list
viewer_key q
viewer_wait_exit
