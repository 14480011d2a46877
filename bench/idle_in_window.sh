#!/bin/bash
# CPU time of the real game left alone in a window under Xvfb: the main menu, then the office of a new
# term, each for 20 s (utime + stime from /proc/PID/stat), pinned to two cores. Needs Xvfb and
# xdotool (the taps); with SHOTS=DIR it also writes screenshots (x11-apps and netpbm).
# usage: bench/idle_in_window.sh [BINARY] [DISPLAY_NUMBER] [VAR=VALUE...]   e.g. MANDATE_DIRTY_RECTS=0
set -eu
BIN=${1:-build/release/app/mandate}
DN=${2:-79}
shift 2 || true
export DISPLAY=:$DN SDL_AUDIODRIVER=dummy
Xvfb ":$DN" -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
XPID=$!
D=$(mktemp -d)
# A data folder past the prologue with a term of the first leader in progress.
printf 'set-key prologue int 1\nset-key tutorial int 1\nset-key review int 1\nset-key die_0 int 1\nset-key month_0 int 14\nset-key money_0 int 500\nset-key president_name_0 string Arvandel\nquit\n' |
  "$BIN" --headless --driver --data-dir "$D" >/dev/null 2>&1
sleep 1
env "$@" taskset -c 0,1 "$BIN" --data-dir "$D" --seed 3 --lang "${LANG_GAME:-en}" >"$D/game.log" 2>&1 &
GPID=$!
cpu() { awk '{print $14 + $15}' "/proc/$GPID/stat"; }
shot() { if [ -n "${SHOTS:-}" ]; then xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$SHOTS/$1.png"; fi; }
measure() {
  local a b
  a=$(cpu)
  sleep 20
  b=$(cpu)
  echo "$1: $(((b - a) * 100 / 2000)) % of a core ($((b - a)) ticks of 10 ms in 20 s)"
}
# Window 972 x 1728 centred on the 1080 x 1920 screen: 1.35 screen pixels a canvas pixel.
tap() { xdotool mousemove "$1" "$2"; sleep 0.1; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; }
sleep 8
tap 540 1217; sleep 2     # the patch note's OK
shot menu
measure "main menu"
tap 540 1412; sleep 3     # start
tap 223 710; sleep 2      # the first leader's card
tap 540 1517; sleep 2     # unlock with the key
tap 367 1060; sleep 2     # yes
tap 540 970; sleep 0.5; xdotool type --delay 100 Ana; sleep 0.5
tap 540 1517; sleep 14    # start the term, through the loading screen
shot office
measure "office"
kill "$GPID"; sleep 1; kill "$XPID"
rm -rf "$D"
