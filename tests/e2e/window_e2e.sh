#!/usr/bin/env bash
# The window system on the SDL backend where the user sees it, under Xvfb on an 800x600 screen:
#   hover        pointer moves still reach the level menu after presses, drags and releases
#   modal        under a window manager, START's about box stays on top and active after a
#                click on the language screen that it disables
#   lost-idle, lost-modal, lost-copy
#                a killed X server ends the level menu within a second, with a message and a
#                non-zero exit code: idle in its loop, in the read-me form's modal loop, and in a
#                copy whose read waits on the source
# Exits 77 (skipped) when a tool is missing.
set -euo pipefail
cd_dir=$(realpath "$1")
mode=$2
shots=${3:-}
. "$(dirname "$0")/lib.sh"

need_tools Xvfb xdotool xprop import convert compare
[[ $mode != modal ]] || need_tools openbox
[[ -x $cd_dir/START.EXE ]] || { echo "no $cd_dir/START.EXE"; exit 1; }

make_work window
exec 4>&-
cleanup_first() { exec 4>&-; }
fail() {
  echo "FAIL: $*"
  [[ -n $shots ]] && mkdir -p "$shots" && import -window root "$shots/e2e-window-$mode-failed.png" 2>/dev/null || true
  [[ -f $WORK/prog.log ]] && cat "$WORK/prog.log"
  exit 1
}

copy_cd "$cd_dir"
mkdir -p "$WORK/disk"
start_xvfb 800x600x24

if [[ $mode == modal ]]; then
  openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
  wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  poll 30 wm_ready || fail "openbox did not start"
fi

# Runs a program of the CD; its exit code lands in $WORK/rc when it ends.
run() {
  (
    set +e
    TWK_BACKEND=sdl TWK_DRIVES="C=$WORK/disk;D=${cd_kind:-cdrom}:$WORK/cd" TWK_WINDIR="$WORK/windows" \
      SDL_AUDIODRIVER=dummy "$@" >"$WORK/prog.log" 2>&1
    echo $? >"$WORK/rc"
  ) &
  prog_pid=$!
}
ended() { [[ -s $WORK/rc ]]; }

start_menu() {
  run "$WORK/cd/INSTALL/TWKGBR.EXE" TwK7GBRD
  wait_main_window || fail "no main window"
}

# The game pictures' centres on the screen, and a point off every window of the program.
picture() { echo "$((MX + $(game_x))) $((MY + $(game_y "$1")))"; }
OUTSIDE="790 590"

case $mode in
hover)
  start_menu
  hint=$(on_screen "$HINT_LINE" $MX $MY)
  IMG1=$(picture 1) IMG3=$(picture 3) IMG4=$(picture 4)
  # Between the pictures of games 3 and 4: the way of a drag.
  BETWEEN="$((MX + $(game_x))) $((MY + 14 + 74 * 3 + 4))"
  # The hint line as it shows with the pointer off the program, then img3's and img1's hints.
  point_at $OUTSIDE
  wait_steady "$hint" "$WORK/h0.png" || fail "the hint line did not settle"
  point_at $IMG3
  poll 10 crop_differs "$hint" "$WORK/h0.png" || fail "img3's hint did not show"
  wait_steady "$hint" "$WORK/h3.png" || fail "img3's hint did not settle"
  point_at $IMG1
  poll 10 crop_differs "$hint" "$WORK/h3.png" || fail "the hint line did not change from img3 to img1"
  wait_steady "$hint" "$WORK/h1.png" || fail "img1's hint did not settle"
  # The pointer over a picture until the hint line shows its hint.
  hover_until() {  # x y hint-name what
    point_at "$1" "$2"
    poll 10 crop_matches "$hint" "$WORK/$3.png" || fail "$4"
  }
  hover_until $IMG3 h3 "img3's hint did not come back before any drag"
  # Left and right button; release on img4 and off every window of the program.
  for button in 1 3; do
    for release in "$IMG4" "$OUTSIDE"; do
      point_at $IMG3
      xdotool mousedown $button
      point_at $BETWEEN
      point_at $release
      xdotool mouseup $button
      hover_until $IMG1 h1 "after a drag with button $button released at $release, img1's hint did not show"
      hover_until $IMG3 h3 "after a drag with button $button released at $release, img3's hint did not show"
    done
  done
  # INFO opens the read-me form; a press on its OK picture and a release off every window closes it.
  click $((MX + INFO_X)) $((MY + BAR_Y))
  read -r RX RY < <(wait_for_window Info $READ_W $READ_H 30) || fail "no read-me form"
  point_at $((RX + DIALOG_FRAME_X + READ_OK_X)) $((RY + DIALOG_FRAME_Y + READ_OK_Y))
  xdotool mousedown 1
  point_at $OUTSIDE
  xdotool mouseup 1
  wait_window_gone Info $READ_W $READ_H || fail "the read-me form stayed"
  hover_until $IMG1 h1 "after the read-me form's OK released outside, img1's hint did not show"
  hover_until $IMG3 h3 "after the read-me form's OK released outside, img3's hint did not show"
  ;;

modal)
  run "$WORK/cd/START.EXE"
  wait_language_screen || fail "no language screen"
  # The visible window of that caption and width.
  window_id() {  # caption width
    xdotool search --onlyvisible --name "^$1\$" | while read -r w; do
      eval "$(xdotool getwindowgeometry --shell "$w")"; [[ $WIDTH == "$2" ]] && echo "$w"; done | head -n1
  }
  screen_id=$(window_id Tarnwick $LANG_W)
  open_about_from_strip || fail "no about box from the strip"
  about_id=$(window_id Tarnwick $ABOUT_W)
  printf -v about_hex '0x%x' "$about_id"
  printf -v screen_hex '0x%x' "$screen_id"
  xprop -id "$about_id" WM_TRANSIENT_FOR | grep -q "$screen_hex" || fail "the about box is not transient for the screen"
  on_top_and_active() {
    [[ $(xdotool getactivewindow 2>/dev/null) == "$about_id" ]] &&
      [[ $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*, //; s/.*# //') == "$about_hex" ]]
  }
  poll 10 on_top_and_active || fail "the about box is not on top and active when it opens"
  about=$((ABOUT_W - 2 * FRAME_X))x$((ABOUT_H - FRAME_Y - FRAME_X))+$AX+$AY
  wait_steady "$about" "$WORK/before.png" || fail "the about box did not settle"
  # A click on the language screen beside the about box. The manager may activate the screen
  # for a moment; the about box then takes the front and the focus back, and keeps them for a
  # second and a half at every look.
  click $((LX + 40)) $((LY + 100))
  poll 10 on_top_and_active || fail "after a click on the language screen the about box did not come back on top"
  holds_for 1.5 on_top_and_active || fail "after a click on the language screen the about box did not stay on top and active"
  poll 10 crop_matches "$about" "$WORK/before.png" || fail "the about box's pixels changed after the click"
  ;;

lost-idle | lost-modal | lost-copy)
  if [[ $mode == lost-copy ]]; then
    # The first level of game 1 reads from a pipe that never delivers a byte: a stalled read,
    # as on a slow CD. The script holds the pipe's write end open.
    # The CD is a fixed disk here, so that the dialog's first folder, D:\, takes the copy.
    cd_kind=fixed
    level=$WORK/cd/LEVELS/C_AND_C/SCG20EA
    rm "$level/SCG20EA.BIN"
    mkfifo "$level/SCG20EA.BIN"
    exec 4<>"$level/SCG20EA.BIN"
  fi
  start_menu
  if [[ $mode == lost-modal ]]; then
    click $((MX + INFO_X)) $((MY + BAR_Y))
    wait_for_window Info $READ_W $READ_H 30 >/dev/null || fail "no read-me form"
  elif [[ $mode == lost-copy ]]; then
    open_copy_dialog 1 || fail "no copy dialog"
    click $((DX + OK_X)) $((DY + OK_Y))
    menu_pid=$(pgrep -P "$prog_pid" -f TWKGBR.EXE | head -n1)
    reading() { ls -l "/proc/$menu_pid/fd" 2>/dev/null | grep -q SCG20EA.BIN; }
    poll 30 reading || fail "the copy did not reach the pipe"
  fi
  start=$(date +%s%N)
  kill -9 "$XVFB_PID"
  XVFB_PID=
  poll 3 ended || fail "the program did not end within three seconds of losing its display"
  ms=$((($(date +%s%N) - start) / 1000000))
  echo "ended $ms ms after the display went, exit code $(cat "$WORK/rc")"
  ((ms <= 1000)) || fail "the program took $ms ms to end"
  [[ $(cat "$WORK/rc") != 0 ]] || fail "the program ended with exit code 0"
  grep -q "connection to the display was lost" "$WORK/prog.log" || fail "no message on standard error"
  ;;
*)
  echo "unknown case $mode"
  exit 1
  ;;
esac
echo ok
