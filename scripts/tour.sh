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
viewer_key q
viewer_wait_exit
