# Helpers of the end-to-end tests (sourced). Usage of a test: TEST.sh VIEWER GENERATOR
set -euo pipefail
VIEWER="$1"
GENERATOR="$2"
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$HERE/../../scripts/xvfb_lib.sh"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

WORK="$(mktemp -d)"
cleanup() { xvfb_stop; rm -rf "$WORK"; }
trap cleanup EXIT
FAILURES=0

fail() { echo "FAIL: $*"; FAILURES=$((FAILURES + 1)); }
pass() { echo "ok: $*"; }

# rgb FILE X Y: the colour of one pixel as "r g b".
rgb() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

# near "r g b" "r g b" TOLERANCE: true when every channel differs by at most TOLERANCE.
near() {
  local a=($1) b=($2) t="$3" i d
  for i in 0 1 2; do
    d=$(( ${a[$i]} - ${b[$i]} ))
    [ "${d#-}" -le "$t" ] || return 1
  done
}

# expect_pixel SHOT X Y "r g b" TOLERANCE LABEL
expect_pixel() {
  local got
  got=$(rgb "$1" "$2" "$3")
  if near "$got" "$4" "$5"; then pass "$6 ($2,$3) = $got"; else fail "$6 ($2,$3): got $got, want $4"; fi
}

# Takes screenshots until pixel (X, Y) is near "r g b", at most SECONDS; leaves the last in FILE.
wait_for_pixel() {
  local file="$1" x="$2" y="$3" want="$4" tolerance="$5" seconds="$6" i
  for i in $(seq 1 $((seconds * 4))); do
    snap "$file"
    if near "$(rgb "$file" "$x" "$y")" "$want" "$tolerance"; then return 0; fi
    sleep 0.25
  done
  return 1
}

finish() {
  if [ "$FAILURES" -ne 0 ]; then echo "$FAILURES check(s) failed"; exit 1; fi
  echo "all checks passed"
}
