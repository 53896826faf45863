#!/usr/bin/env bash
# End to end under Xvfb: START from a copy of the CD image, its splash, the British flag's prompt
# and click, the English level menu it starts, and a level copied through the menu's copy dialog
# into a temporary drive, compared with cmp. The CD folder is mapped by the platform's default
# rule (the start program's folder becomes the first free CD-ROM drive from D:), and the level
# menu inherits START's drive table. Exits 77 (skipped) without Xvfb or the X tools.
set -u
CD=$(realpath "${1:?usage: start_e2e.sh CD-folder [screenshot-folder]}")
SHOTS=${2:-}
. "$(dirname "$0")/lib.sh"
need_tools Xvfb xdotool import convert compare
[ -x "$CD/START.EXE" ] || { echo "no $CD/START.EXE"; exit 1; }
[ -x "$CD/INSTALL/TWKGBR.EXE" ] || { echo "no $CD/INSTALL/TWKGBR.EXE"; exit 1; }

make_work start
copy_cd "$CD"
mkdir -p "$WORK/disk" "$WORK/hd/OUT"
start_xvfb 800x600x24
fail() { echo "$1"; cat "$WORK/start.log"; exit 1; }

# No D: in the table: the CD's folder takes it by the default rule.
(cd "$WORK" && TWK_BACKEND=sdl TWK_DRIVES="C=$WORK/disk;E=$WORK/hd" TWK_WINDIR="$WORK/windows" \
    SDL_AUDIODRIVER=dummy exec "$WORK/cd/START.EXE" >"$WORK/start.log" 2>&1) &
START_PID=$!

# The splash, alone at first; the language screen follows it after five seconds. A loaded
# machine may take long to show the first window, so the waits are bounded generously.
wait_for_window "Tarnwick" $START_SPLASH_W $START_SPLASH_H 90 >/dev/null || fail "no splash"
# One look at both: a look late enough to fall after the switch finds the splash gone.
window_at "Tarnwick" $LANG_W $LANG_H >/dev/null && window_at "Tarnwick" $START_SPLASH_W $START_SPLASH_H >/dev/null &&
    fail "the language screen showed with the splash"
read -r LX LY < <(wait_for_window "Tarnwick" $LANG_W $LANG_H 60) || fail "no language screen"
LX=$((LX + FRAME_X)) LY=$((LY + FRAME_Y))
[ -n "$SHOTS" ] && mkdir -p "$SHOTS" && import -window root "$SHOTS/e2e-start-language-screen.png" 2>/dev/null

# Pointing at the British flag's hot spot shows its prompt in white under the flags.
prompt=$(on_screen "$PROMPT_LINE" $LX $LY)
white_in_prompt() { screen_crop "$prompt" "$WORK/prompt.png" && pixels_of "$WORK/prompt.png" 'rgb(255,255,255)'; }
before=$(white_in_prompt)
prompt_shows() { [ "$(white_in_prompt)" -gt $((before + 100)) ]; }
point_at $((LX + FLAG_GBR_X)) $((LY + FLAG_GBR_Y - 5))
point_at $((LX + FLAG_GBR_X)) $((LY + FLAG_GBR_Y))
poll 20 prompt_shows || fail "no prompt under the flags ($before, then $(white_in_prompt) white pixels)"
click $((LX + FLAG_GBR_X)) $((LY + FLAG_GBR_Y))

# The English level menu, after its own five-second splash.
wait_main_window 90 || fail "no level menu"

# START ends five seconds after the click; the level menu goes on.
poll 60 not_running "$START_PID" || fail "START did not end after the launch"
status=0
wait "$START_PID" || status=$?
[ $status = 0 ] || fail "START ended with $status"
window_at "Gloomfall by Tarnwick" $MAIN_W $MAIN_H >/dev/null || fail "the level menu ended with START"

# Doom II (game 3), the first level of its list, into E:\OUT.
open_copy_dialog 3 || fail "no copy dialog"
choose_e_out || fail "E:\\OUT was not chosen"
copy_dialog_ok || fail "the copy did not end"

level=$(head -n1 "$CD/INSTALL/LV3.TXT" | tr -d '\r' | cut -d. -f1)
count=0
for f in "$CD/LEVELS/DOOM/$level".*; do
    count=$((count + 1))
    cmp "$f" "$WORK/hd/OUT/$(basename "$f")" || status=1
done
actual=$(ls "$WORK/hd/OUT" | wc -l)
[ "$actual" = "$count" ] || { echo "OUT holds $actual files, expected $count"; ls -l "$WORK/hd/OUT"; status=1; }
[ "$count" -gt 0 ] || { echo "no files of level $level on the CD"; status=1; }
[ $status = 0 ] && echo "START started the level menu, which copied and compared $count files"
exit $status
