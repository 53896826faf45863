#!/bin/bash
# End to end under Xvfb: the built English edition copies two levels of the built CD into a
# temporary drive through the real copy dialog, driven with xdotool; the copies are compared
# with cmp. Exits 77 (skipped) without Xvfb or xdotool.
set -u
CD=$(realpath "${1:?usage: e2e_copy.sh CD-folder}")
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "no Xvfb or xdotool: skipped"; exit 77; }
[ -x "$CD/INSTALL/TWKGBR.EXE" ] || { echo "no $CD/INSTALL/TWKGBR.EXE"; exit 1; }

WORK=$(mktemp -d /tmp/twk-e2e-copy-XXXXXX)
XPID= PPID_MENU=
cleanup() {
    [ -n "$PPID_MENU" ] && kill "$PPID_MENU" 2>/dev/null
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

mkdir -p "$WORK/hd/OUT" "$WORK/windows"
printf '[mci]\r\nWaveAudio=*\r\n' > "$WORK/windows/SYSTEM.INI"

# A display of our own: Xvfb picks a free number and writes it to fd 3.
exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XPID=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
[ -s "$WORK/display" ] || { echo "Xvfb did not start"; cat "$WORK/xvfb.log"; exit 77; }
export DISPLAY=:$(head -n1 "$WORK/display")

# START leaves the program in the CD's INSTALL folder.
(cd "$CD/INSTALL" && TWK_BACKEND=sdl TWK_DRIVES="D=cdrom:$CD;E=$WORK/hd" TWK_WINDIR="$WORK/windows" \
    exec ./TWKGBR.EXE TwK7GBRD >"$WORK/menu.log" 2>&1) &
PPID_MENU=$!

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

# The main window after the splash (632 x 453 inside a single frame: 3 px and an 18 px caption).
read -r MX MY < <(wait_for "Gloomfall by Tarnwick" 638 477 200) || { echo "no main window"; cat "$WORK/menu.log"; exit 1; }
MX=$((MX + 3)) MY=$((MY + 21))

copy_level() {  # game-picture-centre-x y; the first entry of the level list
    click $((MX + $1)) $((MY + $2))
    click $((MX + 182 + 40)) $((MY + 199 + 6))
    click $((MX + 348 + 36)) $((MY + 386 + 12))
    read -r DX DY < <(wait_for "Gloomfall by Tarnwick" 269 193) || { echo "no copy dialog"; exit 1; }
    DX=$((DX + 3)) DY=$((DY + 21))
}

# Doom II (game 3), its first level: the target is chosen in the dialog, drive E: from the drive
# box and its folder OUT by a double-click in the directory list.
copy_level $((14 + 77)) $((162 + 34))
click $((DX + 8 + 70)) $((DY + 116 + 9))
xdotool key Down sleep 0.3 key Return sleep 0.5
xdotool mousemove $((DX + 8 + 40)) $((DY + 10 + 1 + 16 + 8)) sleep 0.1 click --repeat 2 --delay 80 1 sleep 0.5
click $((DX + 186 + 36)) $((DY + 110 + 12))
for _ in $(seq 100); do window_at "Gloomfall by Tarnwick" 269 193 >/dev/null || break; sleep 0.1; done

# Command & Conquer (game 1), its first level: a folder; the dialog keeps E:\OUT.
copy_level $((14 + 77)) $((14 + 34))
click $((DX + 186 + 36)) $((DY + 110 + 12))
for _ in $(seq 100); do window_at "Gloomfall by Tarnwick" 269 193 >/dev/null || break; sleep 0.1; done

level3=$(head -n1 "$CD/INSTALL/LV3.TXT" | tr -d '\r' | cut -d. -f1)
level1=$(head -n1 "$CD/INSTALL/LV1.TXT" | tr -d '\r' | cut -d. -f1)
status=0
count=0
for f in "$CD/LEVELS/DOOM/$level3".* "$CD/LEVELS/C_AND_C/$level1"/*; do
    name=$(basename "$f")
    count=$((count + 1))
    if ! cmp "$f" "$WORK/hd/OUT/$name"; then status=1; fi
done
expected=$count
actual=$(ls "$WORK/hd/OUT" | wc -l)
if [ "$actual" != "$expected" ]; then echo "OUT holds $actual files, expected $expected"; ls -l "$WORK/hd/OUT"; status=1; fi
[ $status = 0 ] && echo "copied and compared $count files"
exit $status
