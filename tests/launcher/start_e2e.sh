#!/usr/bin/env bash
# End to end under Xvfb: START from a copy of the CD image, its splash, the British flag's prompt
# and click, the English level menu it starts, and a level copied through the menu's copy dialog
# into a temporary drive, compared with cmp. The CD folder is mapped by the platform's default
# rule (the start program's folder becomes the first free CD-ROM drive from D:), and the level
# menu inherits START's drive table. Exits 77 (skipped) without Xvfb or the X tools.
set -u
CD=$(realpath "${1:?usage: start_e2e.sh CD-folder [screenshot-folder]}")
SHOTS=${2:-}
for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
[ -x "$CD/START.EXE" ] || { echo "no $CD/START.EXE"; exit 1; }
[ -x "$CD/INSTALL/TWKGBR.EXE" ] || { echo "no $CD/INSTALL/TWKGBR.EXE"; exit 1; }

WORK=$(mktemp -d /tmp/twk-e2e-start-XXXXXX)
XPID= START_PID=
cleanup() {
    [ -n "$START_PID" ] && kill "$START_PID" 2>/dev/null
    # The level menu was started by START, detached: end it by its window's process.
    for w in $(xdotool search --name '^Gloomfall by Tarnwick$' 2>/dev/null); do
        pid=$(xdotool getwindowpid "$w" 2>/dev/null) && kill "$pid" 2>/dev/null
    done
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
    wait 2>/dev/null
    chmod -R u+w "$WORK" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

# A copy of the CD anywhere, so that nothing in the build changes; the libraries come with it.
cp -r "$CD" "$WORK/cd"
mkdir -p "$WORK/disk" "$WORK/hd/OUT" "$WORK/windows"
printf '[mci]\r\nWaveAudio=*\r\n' > "$WORK/windows/SYSTEM.INI"

exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XPID=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || { echo "Xvfb did not start"; cat "$WORK/xvfb.log"; exit 77; }
export DISPLAY=:$(head -n1 "$WORK/display")

# No D: in the table: the CD's folder takes it by the default rule.
(cd "$WORK" && TWK_BACKEND=sdl TWK_DRIVES="C=$WORK/disk;E=$WORK/hd" TWK_WINDIR="$WORK/windows" \
    SDL_AUDIODRIVER=dummy exec "$WORK/cd/START.EXE" >"$WORK/start.log" 2>&1) &
START_PID=$!

# A visible window of that caption and outer size: prints "x y".
window_at() {
    local w
    for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        local geo
        geo=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null) || continue
        eval "$geo"
        if [ "$WIDTH" = "$2" ] && [ "$HEIGHT" = "$3" ]; then echo "$X $Y"; return 0; fi
    done
    return 1
}
wait_for() {  # caption width height [tenths of a second]
    local i
    for i in $(seq "${4:-150}"); do window_at "$1" "$2" "$3" && return 0; sleep 0.1; done
    return 1
}
click() { xdotool mousemove "$1" "$2" sleep 0.1 click 1 sleep 0.3; }
fail() { echo "$1"; cat "$WORK/start.log"; exit 1; }

# The splash (313 x 77 inside a single frame: 3 px and an 18 px caption), alone at first.
wait_for "Tarnwick" 319 101 100 >/dev/null || fail "no splash"
window_at "Tarnwick" 638 477 >/dev/null && fail "the language screen showed with the splash"
# Five seconds later the language screen.
read -r LX LY < <(wait_for "Tarnwick" 638 477 100) || fail "no language screen"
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
read -r MX MY < <(wait_for "Gloomfall by Tarnwick" 638 477 200) || fail "no level menu"
MX=$((MX + 3)) MY=$((MY + 21))

# START ends five seconds after the click; the level menu goes on.
for _ in $(seq 100); do kill -0 "$START_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$START_PID" 2>/dev/null && fail "START did not end after the launch"
status=0
wait "$START_PID" || status=$?
START_PID=
[ $status = 0 ] || fail "START ended with $status"
window_at "Gloomfall by Tarnwick" 638 477 >/dev/null || fail "the level menu ended with START"

# Doom II (game 3), the first level of its list, into E:\OUT: the drive from the drive box, the
# folder by a double-click in the directory list.
click $((MX + 14 + 77)) $((MY + 162 + 34))
click $((MX + 182 + 40)) $((MY + 199 + 6))
click $((MX + 348 + 36)) $((MY + 386 + 12))
read -r DX DY < <(wait_for "Gloomfall by Tarnwick" 269 193) || fail "no copy dialog"
DX=$((DX + 3)) DY=$((DY + 21))
click $((DX + 8 + 70)) $((DY + 116 + 9))
xdotool key Down sleep 0.3 key Return sleep 0.5
xdotool mousemove $((DX + 8 + 40)) $((DY + 10 + 1 + 16 + 8)) sleep 0.1 click --repeat 2 --delay 80 1 sleep 0.5
click $((DX + 186 + 36)) $((DY + 110 + 12))
for _ in $(seq 100); do window_at "Gloomfall by Tarnwick" 269 193 >/dev/null || break; sleep 0.1; done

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
