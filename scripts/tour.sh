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

viewer_answer n
sleep 0.5
shot 01-loading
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
