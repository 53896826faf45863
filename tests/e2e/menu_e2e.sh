#!/usr/bin/env bash
# Starts the CD image's English level menu under Xvfb, waits out its splash, clicks a game and a
# level with xdotool and checks the description on screenshots. Exits 77 (skipped) when Xvfb or
# the X tools are missing.
set -euo pipefail
cd_dir=$(realpath "$1")
shots=${2:-}
. "$(dirname "$0")/lib.sh"

need_tools Xvfb xdotool import convert compare
[[ -x $cd_dir/INSTALL/TWKGBR.EXE ]] || { echo "no $cd_dir/INSTALL/TWKGBR.EXE"; exit 1; }

make_work menu
copy_cd "$cd_dir"
mkdir -p "$WORK/disk"
start_xvfb 1024x768x24
fail() { echo "$1"; cat "$WORK/menu.log"; exit 1; }

# The copy of the CD, mapped read-only as drive D:.
TWK_BACKEND=sdl TWK_DRIVES="C=$WORK/disk;D=cdrom:$WORK/cd" TWK_WINDIR="$WORK/windows" SDL_AUDIODRIVER=dummy \
  "$WORK/cd/INSTALL/TWKGBR.EXE" TwK7GBRD >"$WORK/menu.log" 2>&1 &
menu_pid=$!

wait_for_window "Tarnwick" $MENU_SPLASH_W $MENU_SPLASH_H 90 >/dev/null || fail "no splash"
# The splash stands for five seconds, then the main window shows.
wait_main_window 60 || fail "no main window"

box=$(on_screen "$TEXT_BOX" $MX $MY)
list=$(on_screen "$LEVEL_LIST" $MX $MY)
screen_crop "$box" "$WORK/box0.png"
screen_crop "$list" "$WORK/list0.png"
red() { pixels_of "$1" 'rgb(255,0,0)'; }
box_shows_red() { screen_crop "$box" "$WORK/box-now.png" && (($(red "$WORK/box-now.png") > 100)); }

# Game 4 (Duke Nukem 3D), then the first and the second of its levels.
click $((MX + $(game_x))) $((MY + $(game_y 4)))
poll 30 crop_differs "$list" "$WORK/list0.png" || fail "no levels listed"
wait_steady "$list" "$WORK/list.png" || fail "the level list did not settle"
click $((MX + $(level_x))) $((MY + $(level_y 1)))
poll 30 box_shows_red || fail "no description for the first level"
wait_steady "$box" "$WORK/box1.png" || fail "the first description did not settle"
import -window root "$WORK/first.png"
click $((MX + $(level_x))) $((MY + $(level_y 2)))
poll 30 crop_differs "$box" "$WORK/box1.png" || fail "the two levels show the same description"
wait_steady "$box" "$WORK/box2.png" || fail "the second description did not settle"
import -window root "$WORK/second.png"

if [[ -n $shots ]]; then
  mkdir -p "$shots"
  cp "$WORK/first.png" "$shots/e2e-menu-first-level.png"
  cp "$WORK/second.png" "$shots/e2e-menu-second-level.png"
fi

before=$(red "$WORK/box0.png")
first=$(red "$WORK/box1.png")
second=$(red "$WORK/box2.png")
echo "red description pixels: before $before, first level $first, second level $second"
# Before a level is chosen the box is hidden and the background shows; each level then shows
# its own red text on black.
((before < 100)) || fail "the description box showed before a level was chosen"
((second > 100)) || fail "no description for the second level"
diff_pixels=$(compare -metric AE "$WORK/box1.png" "$WORK/box2.png" null: 2>&1 || true)
((${diff_pixels%%.*} > 100)) || fail "the two levels show the same description"

# EXIT on the menu bar ends the program.
click $((MX + EXIT_X)) $((MY + BAR_Y))
poll 30 not_running "$menu_pid" || fail "the menu did not end after EXIT"
status=0
wait "$menu_pid" || status=$?
[[ $status -eq 0 ]] || fail "the menu ended with $status"
echo "ok"
