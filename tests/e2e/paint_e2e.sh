#!/usr/bin/env bash
# The real screen under Xvfb on the SDL backend, one case a run:
#   menubar_cover          a lit menu item shows its normal look after another program's window
#                          covered the bar and went away;
#   strip_after_about      START's stopped information strip is plain after the about box closes
#                          over it;
#   meter_in_stalled_read  the copy's meter shows its value while the copy waits in a slow read;
#   wipe_before_hide       the product-line panel's wipe reaches the screen before it hides.
# Exits 77 (skipped) without Xvfb or the X tools.
set -u
what=$1
CD=$(realpath "${2:?usage: paint_e2e.sh case CD-folder fbwatch}")
FBWATCH=$3
. "$(dirname "$0")/lib.sh"
need_tools Xvfb xdotool import convert compare display

make_work paint
copy_cd "$CD"
mkdir -p "$WORK/hd/OUT" "$WORK/fb"
fail() { echo "$what: $1"; cat "$WORK"/*.log 2>/dev/null | tail -20; exit 1; }
# The framebuffer in a file, for fbwatch.
start_xvfb 800x600x24 -fbdir "$WORK/fb"

start_menu() {  # extra environment
    (cd "$WORK/cd/INSTALL" && exec env "$@" TWK_BACKEND=sdl TWK_DRIVES="D=cdrom:$WORK/cd;E=$WORK/hd" \
        TWK_WINDIR="$WORK/windows" SDL_AUDIODRIVER=dummy ./TWKGBR.EXE TwK7GBRD >"$WORK/menu.log" 2>&1) &
    wait_main_window || fail "no main window"
}
start_start() {
    (cd "$WORK" && TWK_BACKEND=sdl TWK_DRIVES="C=$WORK/hd" TWK_WINDIR="$WORK/windows" SDL_AUDIODRIVER=dummy \
        exec "$WORK/cd/START.EXE" >"$WORK/start.log" 2>&1) &
    wait_language_screen || fail "no language screen"
}

case $what in
menubar_cover)
    start_menu
    item=$(on_screen "$ABOUT_ITEM" $MX $MY)
    point_at $((MX + 300)) $((MY + 300))
    wait_steady "$item" "$WORK/normal.png" || fail "the menu bar did not settle"
    point_at $((MX + ABOUT_X)) $((MY + BAR_Y))
    poll 10 crop_differs "$item" "$WORK/normal.png" || fail "the item did not light up"
    # Another program's window over the bar (under the pointer), then gone.
    convert -size 300x60 xc:'rgb(64,64,64)' "$WORK/cover.png"
    display -geometry +$((MX))+$((MY + 400)) "$WORK/cover.png" >"$WORK/display.log" 2>&1 &
    OTHER_PID=$!
    covered() { screen_crop "1x1+$((MX + 50))+$((MY + 420))" "$WORK/spot.png" && convert "$WORK/spot.png" txt:- | grep -q '(64,64,64)'; }
    poll 30 covered || fail "the other window did not show"
    kill "$OTHER_PID"
    wait "$OTHER_PID" 2>/dev/null
    poll 10 crop_matches "$item" "$WORK/normal.png" || fail "the lit item did not come back in its normal look"
    ;;
strip_after_about)
    start_start
    open_about_from_strip || fail "no about box from the strip"
    click $((AX + ABOUT_OK_X)) $((AY + ABOUT_OK_Y))
    wait_window_gone "Tarnwick" $ABOUT_W $ABOUT_H || fail "the about box did not close"
    poll 10 crop_matches "$(on_screen "$STRIP_SQUARE" $LX $LY)" "$WORK/plain.png" || fail "the strip kept the animation's last cell"
    ;;
meter_in_stalled_read)
    # The first Doom II level's two files made two blocks long each. Each file: 50 % (20 blocks)
    # after its first block, then a read that stalls for 2 s, 100 % (40 blocks), another stall.
    for f in "$WORK/cd/LEVELS/DOOM/DEADZONE".*; do head -c 4096 /dev/urandom >"$f"; done
    start_menu TWK_TEST_READ_STALL_MS=2000
    open_copy_dialog 3 || fail "no copy dialog"
    choose_e_out || fail "E:\\OUT was not chosen"
    meter=$(on_screen "$METER_ROW" $DX $DY)
    click $((DX + OK_X)) $((DY + OK_Y))
    # A block is 4 red pixels of the meter's row.
    blocks() { screen_crop "$meter" "$WORK/row.png" && echo $(($(pixels_of "$WORK/row.png" 'rgb(255,0,0)') / 4)); }
    # What the screen shows while the copy waits, each change once, until the dialog closes: the
    # value drawn before each stall, not the one before it. An empty meter before the copy's
    # first block is no value of it.
    seen=
    end=$(($(now_us) + 120000000))
    while (($(now_us) < end)); do
        window_at "Gloomfall by Tarnwick" $COPY_DIALOG_W $COPY_DIALOG_H >/dev/null || break
        b=$(blocks)
        [ -z "$seen" ] && [ "$b" = 0 ] && continue
        [ "${seen##* }" = "$b" ] || seen="$seen $b"
    done
    echo "the meter showed:$seen"
    case "$seen " in
    " 20 40 20 40 "*) ;;
    *) fail "the meter lagged behind the copy (showed:$seen; drawn: 20 40 20 40)" ;;
    esac
    for f in "$WORK/cd/LEVELS/DOOM/DEADZONE".*; do cmp "$f" "$WORK/hd/OUT/$(basename "$f")" || fail "the copy differs"; done
    ;;
wipe_before_hide)
    start_start
    open_about_from_strip || fail "no about box from the strip"
    click $((AX + ABOUT_HOME_X)) $((AY + ABOUT_HOME_Y))
    read -r HX HY < <(wait_for_window "HomeForm" $HOME_W $HOME_H 30) || fail "no product-line panel"
    # The first row of the wipe: P1 at (4,4), 300 wide.
    "$FBWATCH" "$WORK/fb/Xvfb_screen0" $((HX + 4)) $((HY + 4)) 300 1 FFFFFF 1 >/dev/null && fail "white before the wipe"
    "$FBWATCH" "$WORK/fb/Xvfb_screen0" $((HX + 4)) $((HY + 4)) 300 1 FFFFFF 30000 >"$WORK/watch.out" &
    WATCH=$!
    poll 30 file_has "$WORK/watch.out" || fail "fbwatch did not start watching"
    click $((HX + HOME_OK_X)) $((HY + HOME_OK_Y))
    wait "$WATCH" || fail "no white line of the wipe reached the screen"
    wait_window_gone "HomeForm" $HOME_W $HOME_H || fail "the panel did not close"
    ;;
*) echo "unknown case $what"; exit 2 ;;
esac
echo "$what: ok"
