#!/bin/bash
# CPU time of the real game left alone in a window under Xvfb: the main menu, then the office of a new
# term, each for 20 s (utime + stime from /proc/PID/stat), pinned to two cores. Needs Xvfb and
# xdotool (the taps); with SHOTS=DIR it also writes screenshots (x11-apps and netpbm). The screen is
# 1080 x 1920 (a 972 x 1728 window); SCREEN=canvas makes it 800 x 1423, so the window is 720 x 1280.
# usage: bench/idle_in_window.sh [BINARY] [DISPLAY_NUMBER] [VAR=VALUE...]   e.g. MANDATE_DIRTY_RECTS=0
set -eu
BIN=${1:-build/release/app/mandate}
DN=${2:-79}
shift 2 || true
export DISPLAY=:$DN SDL_AUDIODRIVER=dummy
if [ "${SCREEN:-}" = canvas ]; then SW=800 SH=1423; else SW=1080 SH=1920; fi
# The window the game opens: 90 % of the screen's height at 9:16, centred (no window manager here).
WH=$((SH * 9 / 10)); WW=$((WH * 720 / 1280)); OX=$(((SW - WW) / 2)); OY=$(((SH - WH) / 2))
Xvfb ":$DN" -screen 0 "${SW}x${SH}x24" -nolisten tcp >/dev/null 2>&1 &
XPID=$!
D=$(mktemp -d)
# A data folder past the prologue with a term of the first leader in progress.
printf 'set-key prologue int 1\nset-key tutorial int 1\nset-key review int 1\nset-key die_0 int 1\nset-key month_0 int 14\nset-key money_0 int 500\nset-key president_name_0 string Arvandel\nquit\n' |
  "$BIN" --headless --driver --data-dir "$D" >/dev/null 2>&1
sleep 1
env "$@" taskset -c 0,1 "$BIN" --data-dir "$D" --seed 3 --lang "${LANG_GAME:-en}" >"$D/game.log" 2>&1 &
GPID=$!
trap 'kill "$GPID" "$XPID" 2>/dev/null; rm -rf "$D"' EXIT
cpu() { awk '{print $14 + $15}' "/proc/$GPID/stat"; }
shot() { if [ -n "${SHOTS:-}" ]; then xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$SHOTS/$1.png"; fi; }
measure() {
  local a b
  a=$(cpu)
  sleep 20
  b=$(cpu)
  echo "$1: $(((b - a) * 100 / 2000)) % of a core ($((b - a)) ticks of 10 ms in 20 s)"
}
# A touch at canvas pixel (x, y) of the 720 x 1280 canvas.
tap() {
  xdotool mousemove $((OX + $1 * WW / 720)) $((OY + $2 * WH / 1280))
  sleep 0.1; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
}
sleep 8
tap 360 830; sleep 2      # the patch note's OK
shot menu
measure "main menu"
tap 360 975; sleep 3      # start
tap 125 455; sleep 2      # the first leader's card
tap 360 1053; sleep 2     # unlock with the key
tap 232 714; sleep 2      # yes
tap 360 647; sleep 0.5; xdotool type --delay 100 Ana; sleep 0.5
tap 360 1053; sleep 14    # start the term, through the loading screen
shot office
measure "office"
