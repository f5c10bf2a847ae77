# Shared helpers for driving the viewer under Xvfb (sourced by the tour and the end-to-end tests).
XVFB_PID=""
VIEWER_PID=""
VIEWER_WINDOW=""

# -noreset: without it the server starts over whenever its last client leaves (between two
# runs of the viewer, or between its question and its main window) and refuses connections
# for a moment.
xvfb_start() {
  local n
  for n in $(seq 90 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
      XVFB_PID=$!
      export DISPLAY=":$n"
      local i
      for i in $(seq 1 100); do
        if xdpyinfo >/dev/null 2>&1; then return 0; fi
        if ! kill -0 "$XVFB_PID" 2>/dev/null; then break; fi
        sleep 0.05
      done
    fi
  done
  echo "could not start Xvfb" >&2
  return 1
}

xvfb_stop() {
  if [ -n "$VIEWER_PID" ] && kill -0 "$VIEWER_PID" 2>/dev/null; then kill "$VIEWER_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
}

# viewer_start VIEWER DIR: runs the viewer with DIR as its working directory.
viewer_start() {
  ( cd "$2" && exec "$1" ) &
  VIEWER_PID=$!
}

# Waits for a window whose name is $1 and prints its id.
window_wait() {
  local i id
  for i in $(seq 1 600); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.05
  done
  echo "no window named '$1' appeared" >&2
  return 1
}

# viewer_answer KEY: answers the start-up question (y, n, Return or Escape).
viewer_answer() {
  local q
  q=$(window_wait "Answer me!")
  sleep 0.2
  # The window closes on the key press, so the key release may find no window: not an error.
  xdotool key --window "$q" "$1" 2>/dev/null || true
}

# Waits until the main window exists and the first page is up: the background's top-left
# pixel (read from ISSUE_DIR's zor.jpg) appears on the screen.
viewer_wait_ready() {
  VIEWER_WINDOW=$(window_wait "zOr discmag")
  local issue="$1" want got i shot
  shot="$(mktemp --suffix=.png)"
  want=$(convert "$issue/MAG/zorResources/Images/zor.jpg" -format "%[fx:int(255*p{20,20}.r+0.5)] %[fx:int(255*p{20,20}.g+0.5)] %[fx:int(255*p{20,20}.b+0.5)]" info:)
  for i in $(seq 1 240); do
    import -window root "$shot"
    got=$(convert "$shot" -format "%[fx:int(255*p{20,20}.r+0.5)] %[fx:int(255*p{20,20}.g+0.5)] %[fx:int(255*p{20,20}.b+0.5)]" info:)
    local a=($got) b=($want) ok=1 k d
    for k in 0 1 2; do d=$(( ${a[$k]} - ${b[$k]} )); [ "${d#-}" -le 12 ] || ok=0; done
    [ "$ok" = 1 ] && break
    sleep 0.25
  done
  rm -f "$shot"
  sleep 0.5
}

# A quit key closes the window before its release arrives: that is not an error.
viewer_key() { xdotool key --window "$VIEWER_WINDOW" "$1" 2>/dev/null || true; sleep 0.3; }
viewer_click() { xdotool mousemove --sync "$1" "$2" click 1; sleep 0.4; }
viewer_move() { xdotool mousemove --sync "$1" "$2"; sleep 0.4; }
snap() { import -window root "$1"; }

# Waits for the viewer to end; returns its exit code.
viewer_wait_exit() {
  local i
  for i in $(seq 1 200); do
    if ! kill -0 "$VIEWER_PID" 2>/dev/null; then break; fi
    sleep 0.05
  done
  if kill -0 "$VIEWER_PID" 2>/dev/null; then
    kill -9 "$VIEWER_PID" 2>/dev/null || true
    wait "$VIEWER_PID" 2>/dev/null || true
    VIEWER_PID=""
    return 124
  fi
  local rc=0
  wait "$VIEWER_PID" || rc=$?
  VIEWER_PID=""
  return $rc
}
