#!/usr/bin/env bash
# End to end under Xvfb: the English edition from a copy of the CD image copies two levels into a
# temporary drive through the real copy dialog, driven with xdotool; the copies are compared with
# cmp. Exits 77 (skipped) without Xvfb or the X tools.
set -u
CD=$(realpath "${1:?usage: copy_e2e.sh CD-folder}")
. "$(dirname "$0")/lib.sh"
need_tools Xvfb xdotool import convert compare
[ -x "$CD/INSTALL/TWKGBR.EXE" ] || { echo "no $CD/INSTALL/TWKGBR.EXE"; exit 1; }

make_work copy
copy_cd "$CD"
mkdir -p "$WORK/hd/OUT"
start_xvfb 800x600x24
fail() { echo "$1"; cat "$WORK/menu.log"; exit 1; }

# START leaves the program in the CD's INSTALL folder.
(cd "$WORK/cd/INSTALL" && TWK_BACKEND=sdl TWK_DRIVES="D=cdrom:$WORK/cd;E=$WORK/hd" TWK_WINDIR="$WORK/windows" \
    SDL_AUDIODRIVER=dummy exec ./TWKGBR.EXE TwK7GBRD >"$WORK/menu.log" 2>&1) &
wait_main_window || fail "no main window"

# Doom II (game 3), its first level: the target is chosen in the dialog, drive E: from the drive
# box and its folder OUT by a double-click in the directory list.
open_copy_dialog 3 || fail "no copy dialog for Doom II"
choose_e_out || fail "E:\\OUT was not chosen"
copy_dialog_ok || fail "the first copy did not end"

# Command & Conquer (game 1), its first level: a folder; the dialog keeps E:\OUT.
open_copy_dialog 1 || fail "no copy dialog for Command & Conquer"
copy_dialog_ok || fail "the second copy did not end"

level3=$(head -n1 "$CD/INSTALL/LV3.TXT" | tr -d '\r' | cut -d. -f1)
level1=$(head -n1 "$CD/INSTALL/LV1.TXT" | tr -d '\r' | cut -d. -f1)
status=0
count=0
for f in "$CD/LEVELS/DOOM/$level3".* "$CD/LEVELS/C_AND_C/$level1"/*; do
    count=$((count + 1))
    cmp "$f" "$WORK/hd/OUT/$(basename "$f")" || status=1
done
actual=$(ls "$WORK/hd/OUT" | wc -l)
if [ "$actual" != "$count" ]; then echo "OUT holds $actual files, expected $count"; ls -l "$WORK/hd/OUT"; status=1; fi
[ $status = 0 ] && echo "copied and compared $count files"
exit $status
