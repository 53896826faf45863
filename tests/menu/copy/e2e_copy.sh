#!/bin/bash
# End to end under Xvfb: the built English edition copies two levels of the built CD into a
# temporary drive through the real copy dialog, driven with xdotool; the copies are compared
# with cmp. Exits 77 (skipped) without Xvfb or xdotool.
set -u
CD=$(realpath "${1:?usage: e2e_copy.sh CD-folder}")
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "no Xvfb or xdotool: skipped"; exit 77; }
. "$(dirname "$0")/../../e2e/lib.sh"
[ -x "$CD/INSTALL/TWKGBR.EXE" ] || { echo "no $CD/INSTALL/TWKGBR.EXE"; exit 1; }

WORK=$(mktemp -d /tmp/twk-e2e-copy-XXXXXX)
PPID_MENU=
cleanup() {
    [ -n "$PPID_MENU" ] && kill "$PPID_MENU" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

mkdir -p "$WORK/hd/OUT" "$WORK/windows"
printf '[mci]\r\nWaveAudio=*\r\n' > "$WORK/windows/SYSTEM.INI"

start_xvfb "$WORK" 800x600x24 50

# START leaves the program in the CD's INSTALL folder.
(cd "$CD/INSTALL" && TWK_BACKEND=sdl TWK_DRIVES="D=cdrom:$CD;E=$WORK/hd" TWK_WINDIR="$WORK/windows" \
    exec ./TWKGBR.EXE TwK7GBRD >"$WORK/menu.log" 2>&1) &
PPID_MENU=$!

# The main window after the splash (632 x 453 inside a single frame: 3 px and an 18 px caption).
read -r MX MY < <(wait_for_window "Gloomfall by Tarnwick" 638 477 200) || { echo "no main window"; cat "$WORK/menu.log"; exit 1; }
MX=$((MX + 3)) MY=$((MY + 21))

copy_level() {  # game-picture-centre-x y; the first entry of the level list
    open_copy_dialog "$1" "$2" || { echo "no copy dialog"; exit 1; }
}

# Doom II (game 3), its first level: the target is chosen in the dialog, drive E: from the drive
# box and its folder OUT by a double-click in the directory list.
copy_level $((14 + 77)) $((162 + 34))
choose_e_out
copy_dialog_ok

# Command & Conquer (game 1), its first level: a folder; the dialog keeps E:\OUT.
copy_level $((14 + 77)) $((14 + 34))
copy_dialog_ok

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
