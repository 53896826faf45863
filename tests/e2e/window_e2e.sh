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
cd_dir=$1
mode=$2
shots=${3:-}
. "$(dirname "$0")/lib.sh"

need_tools Xvfb xdotool xprop import convert compare
[[ $mode != modal ]] || need_tools openbox
[[ -x $cd_dir/START.EXE ]] || { echo "no $cd_dir/START.EXE"; exit 1; }

tmp=$(mktemp -d)
prog_pid=
wm_pid=
exec 4>&-
cleanup() {
  exec 4>&- || true
  [[ -n $prog_pid ]] && kill "$prog_pid" 2>/dev/null || true
  [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null || true
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  [[ -n $shots ]] && mkdir -p "$shots" && import -window root "$shots/e2e-window-$mode-failed.png" 2>/dev/null || true
  [[ -f $tmp/prog.log ]] && cat "$tmp/prog.log"
  exit 1
}

# Polls a command every 0.1 s up to the given tenths of a second.
poll() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}

cp -r "$cd_dir" "$tmp/cd"
mkdir -p "$tmp/disk" "$tmp/windows"
printf '[mci]\r\nWaveAudio=*\r\n' > "$tmp/windows/SYSTEM.INI"
start_xvfb "$tmp" 800x600x24 100

if [[ $mode == modal ]]; then
  openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
  wm_pid=$!
  poll 100 bash -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" ||
    fail "openbox did not start"
fi

# Runs a program of the CD; its exit code lands in $tmp/rc when it ends.
run() {
  (
    set +e
    TWK_BACKEND=sdl TWK_DRIVES="C=$tmp/disk;D=${cd_kind:-cdrom}:$tmp/cd" TWK_WINDIR="$tmp/windows" \
      SDL_AUDIODRIVER=dummy "$@" >"$tmp/prog.log" 2>&1
    echo $? >"$tmp/rc"
  ) &
  prog_pid=$!
}
ended() { [[ -s $tmp/rc ]]; }

# The English level menu's main window: client area at (84,82) when centred.
start_menu() {
  run "$tmp/cd/INSTALL/TWKGBR.EXE" TwK7GBRD
  read -r MX MY < <(wait_for_window "Gloomfall by Tarnwick" 638 477 150) || fail "no main window"
  MX=$((MX + 3)) MY=$((MY + 21))
}

# The hint line's pixels (HintLabel at (10,388), 327x23).
hint_shot() { import -window root -crop "327x23+$((MX + 10))+$((MY + 388))" +repage "$tmp/$1.png"; }
same_image() { [[ $(compare -metric AE "$1" "$2" null: 2>&1 || true) == 0 ]]; }
hint_is() { hint_shot now && same_image "$tmp/now.png" "$tmp/$1.png"; }

# The game pictures' centres: img1, img3 and img4 lie in panels at y 14, 162 and 236.
IMG1="$((84 + 91)) $((82 + 48))"
IMG3="$((84 + 91)) $((82 + 196))"
IMG4="$((84 + 91)) $((82 + 270))"
OUTSIDE="790 590"  # off every window of the program

# The pointer over a picture until the hint line shows its hint (at most 3 s).
hover_until() {  # x y hint-name what
  xdotool mousemove $1 $2
  poll 30 hint_is "$3" || fail "$4"
}

case $mode in
hover)
  start_menu
  # The two hints as the hint line shows them: img3's once steady, img1's once it differs.
  xdotool mousemove $IMG3
  sleep 0.5
  hint_shot h3
  xdotool mousemove $IMG1
  hint_differs() { hint_shot now && ! same_image "$tmp/now.png" "$tmp/h3.png"; }
  poll 30 hint_differs || fail "the hint line did not change from img3 to img1"
  sleep 0.3
  hint_shot h1
  hover_until $IMG3 h3 "img3's hint did not come back before any drag"
  # Left and right button; release on img4 and off every window of the program.
  for button in 1 3; do
    for release in "$IMG4" "$OUTSIDE"; do
      xdotool mousemove $IMG3 sleep 0.2 mousedown $button sleep 0.2 mousemove $((84 + 91)) $((82 + 240)) sleep 0.1 \
        mousemove $release sleep 0.2 mouseup $button sleep 0.2
      hover_until $IMG1 h1 "after a drag with button $button released at $release, img1's hint did not show"
      hover_until $IMG3 h3 "after a drag with button $button released at $release, img3's hint did not show"
    done
  done
  # INFO opens the read-me form; a press on its OK picture and a release off every window closes it.
  xdotool mousemove $((MX + 145)) $((MY + 430)) sleep 0.2 click 1
  read -r RX RY < <(wait_for_window Info 435 303 50) || fail "no read-me form"
  xdotool mousemove $((RX + 4 + 206)) $((RY + 22 + 256)) sleep 0.2 mousedown 1 sleep 0.2 mousemove $OUTSIDE sleep 0.2 \
    mouseup 1
  poll 30 bash -c "! xdotool search --onlyvisible --name '^Info\$' >/dev/null 2>&1" || fail "the read-me form stayed"
  hover_until $IMG1 h1 "after the read-me form's OK released outside, img1's hint did not show"
  hover_until $IMG3 h3 "after the read-me form's OK released outside, img3's hint did not show"
  ;;

modal)
  run "$tmp/cd/START.EXE"
  read -r LX LY < <(wait_for_window Tarnwick 638 477 150) || fail "no language screen"
  screen_id=$(xdotool search --onlyvisible --name '^Tarnwick$' | while read -r w; do
    eval "$(xdotool getwindowgeometry --shell "$w")"; [[ $WIDTH == 638 ]] && echo "$w"; done | head -n1)
  # The information strip (at (160,344), 312x64) opens the about box.
  xdotool mousemove $((LX + 3 + 316)) $((LY + 21 + 360)) sleep 0.3 mousemove $((LX + 3 + 316)) $((LY + 21 + 376)) \
    sleep 0.3 click 1
  read -r AX AY < <(wait_for_window Tarnwick 430 361 50) || fail "no about box"
  about_id=$(xdotool search --onlyvisible --name '^Tarnwick$' | while read -r w; do
    eval "$(xdotool getwindowgeometry --shell "$w")"; [[ $WIDTH == 430 ]] && echo "$w"; done | head -n1)
  printf -v about_hex '0x%x' "$about_id"
  printf -v screen_hex '0x%x' "$screen_id"
  xprop -id "$about_id" WM_TRANSIENT_FOR | grep -q "$screen_hex" || fail "the about box is not transient for the screen"
  on_top_and_active() {
    [[ $(xdotool getactivewindow 2>/dev/null) == "$about_id" ]] &&
      [[ $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*, //; s/.*# //') == "$about_hex" ]]
  }
  poll 30 on_top_and_active || fail "the about box is not on top and active when it opens"
  about_crop() { import -window root -crop "430x361+$AX+$AY" +repage "$tmp/$1.png"; }
  about_crop before
  # A click on the language screen beside the about box, then a second and a half in which the
  # about box must be on top and active at every look.
  xdotool mousemove $((LX + 40)) $((LY + 100)) sleep 0.1 click 1
  for _ in $(seq 15); do
    sleep 0.1
    on_top_and_active || fail "after a click on the language screen the about box is not on top and active"
  done
  about_crop after
  same_image "$tmp/before.png" "$tmp/after.png" || fail "the about box's pixels changed after the click"
  ;;

lost-idle | lost-modal | lost-copy)
  if [[ $mode == lost-copy ]]; then
    # The first level of game 1 reads from a pipe that never delivers a byte: a stalled read,
    # as on a slow CD. The script holds the pipe's write end open.
    # The CD is a fixed disk here, so that the dialog's first folder, D:\, takes the copy.
    cd_kind=fixed
    level=$tmp/cd/LEVELS/C_AND_C/SCG20EA
    rm "$level/SCG20EA.BIN"
    mkfifo "$level/SCG20EA.BIN"
    exec 4<>"$level/SCG20EA.BIN"
  fi
  start_menu
  if [[ $mode == lost-modal ]]; then
    xdotool mousemove $((MX + 145)) $((MY + 430)) sleep 0.2 click 1
    wait_for_window Info 435 303 50 >/dev/null || fail "no read-me form"
  elif [[ $mode == lost-copy ]]; then
    open_copy_dialog 91 48 || fail "no copy dialog"
    click $((DX + 186 + 36)) $((DY + 110 + 12))
    menu_pid=$(pgrep -P "$prog_pid" -f TWKGBR.EXE | head -n1)
    reading() { ls -l "/proc/$menu_pid/fd" 2>/dev/null | grep -q SCG20EA.BIN; }
    poll 100 reading || fail "the copy did not reach the pipe"
  fi
  start=$(date +%s%N)
  kill -9 "$XVFB_PID"
  XVFB_PID=
  poll 30 ended || fail "the program did not end within three seconds of losing its display"
  ms=$((($(date +%s%N) - start) / 1000000))
  prog_pid=
  echo "ended $ms ms after the display went, exit code $(cat "$tmp/rc")"
  (( ms <= 1000 )) || fail "the program took $ms ms to end"
  [[ $(cat "$tmp/rc") != 0 ]] || fail "the program ended with exit code 0"
  grep -q "connection to the display was lost" "$tmp/prog.log" || fail "no message on standard error"
  ;;
*)
  echo "unknown case $mode"
  exit 1
  ;;
esac
echo ok
