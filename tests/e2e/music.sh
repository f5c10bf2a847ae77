#!/usr/bin/env bash
# The music controls of the real viewer: the now-playing name goes with S and the stop button
# and comes back with P and the play button.
source "$(dirname "$0")/lib.bash"

"$GENERATOR" "$WORK/issue" >/dev/null
xvfb_start
viewer_start "$VIEWER" "$WORK/issue"
viewer_answer n
viewer_wait_ready "$WORK/issue"
sleep 0.5

# The name line: the small font's cells from (256, 674), 16 wide and 10 high.
name_area() { snap "$WORK/shot.png"; convert "$WORK/shot.png" -crop 320x10+256+674 +repage rgb:- | md5sum; }
# Starting a tune decodes it first, so a change may take a moment: look again for a while.
same() {
  local label="$1" want="$2" i
  for i in $(seq 1 40); do
    if [ "$(name_area)" = "$want" ]; then pass "$label"; return; fi
    sleep 0.25
  done
  fail "$label"
}
differ() {
  local label="$1" old="$2" i
  for i in $(seq 1 40); do
    if [ "$(name_area)" != "$old" ]; then pass "$label"; return; fi
    sleep 0.25
  done
  fail "$label"
}

playing=$(name_area)
viewer_key s
differ "S removes the tune's name" "$playing"
stopped=$(name_area)
viewer_key p
same "P starts the tune again and shows its name" "$playing"
viewer_click 805 674          # stop
same "the stop button removes the name" "$stopped"
viewer_click 805 674          # stop with nothing playing: nothing changes
same "a second stop changes nothing" "$stopped"
viewer_click 769 674          # play
same "the play button starts the stopped tune" "$playing"
viewer_click 788 674          # pause: the name stays
same "pause keeps the name" "$playing"
viewer_click 769 674          # resume

viewer_key q
if viewer_wait_exit; then pass "q ends with 0"; else fail "q: exit code $?"; fi
finish
