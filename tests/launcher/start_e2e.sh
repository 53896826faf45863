#!/usr/bin/env bash
# End to end under Xvfb: START from a copy of the CD image, its splash, the British flag's prompt
# and click, the English level menu it starts, and a level copied through the menu's copy dialog
# into a temporary drive, compared with cmp. The CD folder is mapped by the platform's default
# rule (the start program's folder becomes the first free CD-ROM drive from D:), and the level
# menu inherits START's drive table. Exits 77 (skipped) without Xvfb or the X tools.
set -u
CD=$(realpath "${1:?usage: start_e2e.sh CD-folder [screenshot-folder]}")
SHOTS=${2:-}
. "$(dirname "$0")/../e2e/lib.sh"
need_tools Xvfb xdotool import convert
[ -x "$CD/START.EXE" ] || { echo "no $CD/START.EXE"; exit 1; }
[ -x "$CD/INSTALL/TWKGBR.EXE" ] || { echo "no $CD/INSTALL/TWKGBR.EXE"; exit 1; }

WORK=$(mktemp -d /tmp/twk-e2e-start-XXXXXX)
START_PID=
cleanup() {
    [ -n "$START_PID" ] && kill "$START_PID" 2>/dev/null
    # The level menu was started by START, detached: end it by its window's process.
    for w in $(xdotool search --name '^Gloomfall by Tarnwick$' 2>/dev/null); do
        pid=$(xdotool getwindowpid "$w" 2>/dev/null) && kill "$pid" 2>/dev/null
    done
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    chmod -R u+w "$WORK" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# A copy of the CD anywhere, so that nothing in the build changes; the libraries come with it.
cp -r "$CD" "$WORK/cd"
mkdir -p "$WORK/disk" "$WORK/hd/OUT" "$WORK/windows"
printf '[mci]\r\nWaveAudio=*\r\n' > "$WORK/windows/SYSTEM.INI"

start_xvfb "$WORK" 800x600x24 50

# No D: in the table: the CD's folder takes it by the default rule.
(cd "$WORK" && TWK_BACKEND=sdl TWK_DRIVES="C=$WORK/disk;E=$WORK/hd" TWK_WINDIR="$WORK/windows" \
    SDL_AUDIODRIVER=dummy exec "$WORK/cd/START.EXE" >"$WORK/start.log" 2>&1) &
START_PID=$!

fail() { echo "$1"; cat "$WORK/start.log"; exit 1; }

# The splash (313 x 77 inside a single frame: 3 px and an 18 px caption), alone at first.
wait_for_window "Tarnwick" 319 101 100 >/dev/null || fail "no splash"
window_at "Tarnwick" 638 477 >/dev/null && fail "the language screen showed with the splash"
# Five seconds later the language screen.
read -r LX LY < <(wait_for_window "Tarnwick" 638 477 100) || fail "no language screen"
LX=$((LX + 3)) LY=$((LY + 21))
[ -n "$SHOTS" ] && mkdir -p "$SHOTS" && import -window root "$SHOTS/e2e-start-language-screen.png" 2>/dev/null

# Pointing at the British flag's hot spot, (177,167) 125 x 77, shows its prompt in white under
# the flags, from the top 272 on.
white_in_prompt_line() {
    import -window root "$WORK/prompt.png" 2>/dev/null &&
        convert "$WORK/prompt.png" -crop "632x23+$LX+$((LY + 272))" +repage \
            -fill black +opaque 'rgb(255,255,255)' -fill white -opaque 'rgb(255,255,255)' \
            -format '%[fx:round(mean*w*h)]' info:
}
before=$(white_in_prompt_line)
xdotool mousemove $((LX + 239)) $((LY + 200)) sleep 0.2 mousemove $((LX + 239)) $((LY + 205))
prompt=0
for _ in $(seq 20); do
    prompt=$(white_in_prompt_line)
    [ "$prompt" -gt $((before + 100)) ] && break
    sleep 0.1
done
[ "$prompt" -gt $((before + 100)) ] || fail "no prompt under the flags ($before, then $prompt white pixels)"
click $((LX + 239)) $((LY + 205))

# The English level menu, after its own five-second splash.
read -r MX MY < <(wait_for_window "Gloomfall by Tarnwick" 638 477 200) || fail "no level menu"
MX=$((MX + 3)) MY=$((MY + 21))

# START ends five seconds after the click; the level menu goes on.
for _ in $(seq 100); do kill -0 "$START_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$START_PID" 2>/dev/null && fail "START did not end after the launch"
status=0
wait "$START_PID" || status=$?
START_PID=
[ $status = 0 ] || fail "START ended with $status"
window_at "Gloomfall by Tarnwick" 638 477 >/dev/null || fail "the level menu ended with START"

# Doom II (game 3), the first level of its list, into E:\OUT.
open_copy_dialog $((14 + 77)) $((162 + 34)) || fail "no copy dialog"
choose_e_out
copy_dialog_ok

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
