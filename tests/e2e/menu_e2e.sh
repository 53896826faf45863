#!/usr/bin/env bash
# Starts the CD image's English level menu under Xvfb, waits out its splash, clicks a game and a
# level with xdotool and checks the description on screenshots. Exits 77 (skipped) when Xvfb or
# the X tools are missing.
set -euo pipefail
cd_dir=$1
shots=${2:-}
. "$(dirname "$0")/lib.sh"

need_tools Xvfb xdotool import convert compare
[[ -x $cd_dir/INSTALL/TWKGBR.EXE ]] || { echo "no $cd_dir/INSTALL/TWKGBR.EXE"; exit 1; }

tmp=$(mktemp -d)
menu_pid=
cleanup() {
  [[ -n $menu_pid ]] && kill "$menu_pid" 2>/dev/null || true
  [[ -n $XVFB_PID ]] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# A copy of the CD, so that nothing in the build changes, mapped read-only as drive D:.
cp -r "$cd_dir" "$tmp/cd"
mkdir -p "$tmp/disk" "$tmp/windows"
printf '[mci]\r\nWaveAudio=*\r\n' > "$tmp/windows/SYSTEM.INI"

start_xvfb "$tmp" 1024x768x24 100

# Wait for a condition with a bound; fail with a message when it never holds.
wait_for() {
  local what=$1 tries=$2
  shift 2
  for _ in $(seq "$tries"); do
    if "$@"; then return 0; fi
    sleep 0.2
  done
  echo "timed out waiting for $what"
  exit 1
}

TWK_BACKEND=sdl TWK_DRIVES="C=$tmp/disk;D=cdrom:$tmp/cd" TWK_WINDIR="$tmp/windows" SDL_AUDIODRIVER=dummy \
  "$tmp/cd/INSTALL/TWKGBR.EXE" TwK7GBRD >"$tmp/menu.log" 2>&1 &
menu_pid=$!

main_window() { xdotool search --onlyvisible --name '^Gloomfall by Tarnwick$' 2>/dev/null | head -n1; }
wait_for "the splash" 50 bash -c "xdotool search --onlyvisible --name '^Tarnwick$' >/dev/null 2>&1"
# The splash stands for five seconds, then the main window shows.
wait_for "the main window" 75 bash -c "[[ -n \$(xdotool search --onlyvisible --name '^Gloomfall by Tarnwick$' 2>/dev/null) ]]"
win=$(main_window)
eval "$(xdotool getwindowgeometry --shell "$win")"
# The client area lies inside the frame: 3 pixels at the sides, 21 at the top.
cx=$((X + 3))
cy=$((Y + 21))

shoot() { import -window root "$1"; }
# The description box's part of a screenshot.
text_box() { convert "$1" -crop "269x178+$((cx + 348))+$((cy + 199))" +repage "$2"; }
# How many pixels of an image are the description's red.
red_pixels() {
  convert "$1" -fill black +opaque 'rgb(255,0,0)' -fill white -opaque 'rgb(255,0,0)' -format '%[fx:round(mean*w*h)]' info:
}

shoot "$tmp/before.png"
text_box "$tmp/before.png" "$tmp/box0.png"

# Game 4 (Duke Nukem 3D), then the first and the second of its levels.
xdotool mousemove $((cx + 91)) $((cy + 270)) click 1
sleep 0.5
xdotool mousemove $((cx + 220)) $((cy + 207)) click 1
wait_for "the first description" 25 bash -c "import -window root '$tmp/first.png' && \
  convert '$tmp/first.png' -crop '269x178+$((cx + 348))+$((cy + 199))' +repage '$tmp/box1.png' && \
  [[ \$(convert '$tmp/box1.png' -fill black +opaque 'rgb(255,0,0)' -fill white -opaque 'rgb(255,0,0)' \
       -format '%[fx:round(mean*w*h)]' info:) -gt 100 ]]"
sleep 0.7
xdotool mousemove $((cx + 220)) $((cy + 223)) click 1
sleep 0.8
shoot "$tmp/second.png"
text_box "$tmp/second.png" "$tmp/box2.png"

if [[ -n $shots ]]; then
  mkdir -p "$shots"
  cp "$tmp/first.png" "$shots/e2e-menu-first-level.png"
  cp "$tmp/second.png" "$shots/e2e-menu-second-level.png"
fi

before=$(red_pixels "$tmp/box0.png")
first=$(red_pixels "$tmp/box1.png")
second=$(red_pixels "$tmp/box2.png")
echo "red description pixels: before $before, first level $first, second level $second"
# Before a level is chosen the box is hidden and the background shows; each level then shows
# its own red text on black.
(( before < 100 )) || { echo "the description box showed before a level was chosen"; exit 1; }
(( second > 100 )) || { echo "no description for the second level"; exit 1; }
diff_pixels=$(compare -metric AE "$tmp/box1.png" "$tmp/box2.png" null: 2>&1 || true)
(( ${diff_pixels%%.*} > 100 )) || { echo "the two levels show the same description"; exit 1; }

# EXIT on the menu bar ends the program.
xdotool mousemove $((cx + 217)) $((cy + 430)) click 1
for _ in $(seq 50); do
  kill -0 "$menu_pid" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$menu_pid" 2>/dev/null; then
  echo "the menu did not end after EXIT"
  exit 1
fi
status=0
wait "$menu_pid" || status=$?
menu_pid=
[[ $status -eq 0 ]] || { echo "the menu ended with $status"; cat "$tmp/menu.log"; exit 1; }
echo "ok"
