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

WORK=$(mktemp -d /tmp/twk-e2e-paint-XXXXXX)
PROG_PID=
OTHER_PID=
cleanup() {
    [ -n "$OTHER_PID" ] && kill "$OTHER_PID" 2>/dev/null
    [ -n "$PROG_PID" ] && kill "$PROG_PID" 2>/dev/null
    for w in $(xdotool search --name '^Gloomfall by Tarnwick$' 2>/dev/null); do
        pid=$(xdotool getwindowpid "$w" 2>/dev/null) && kill "$pid" 2>/dev/null
    done
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "$what: $1"; cat "$WORK"/*.log 2>/dev/null | tail -20; exit 1; }

cp -r "$CD" "$WORK/cd"
mkdir -p "$WORK/hd/OUT" "$WORK/windows" "$WORK/fb"
printf '[mci]\r\nWaveAudio=*\r\n' > "$WORK/windows/SYSTEM.INI"
# The framebuffer in a file, for fbwatch.
start_xvfb "$WORK" 800x600x24 50 -fbdir "$WORK/fb"

shot() { import -window root "$WORK/shot.png" 2>/dev/null; }
crop() { convert "$WORK/shot.png" -crop "$1" +repage "$2"; }  # WxH+X+Y file
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
# Polls (up to the given tenths of a second) until the command succeeds.
poll() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do "$@" && return 0; sleep 0.1; done
    return 1
}

start_menu() {  # extra environment
    (cd "$WORK/cd/INSTALL" && exec env "$@" TWK_BACKEND=sdl TWK_DRIVES="D=cdrom:$WORK/cd;E=$WORK/hd" \
        TWK_WINDIR="$WORK/windows" SDL_AUDIODRIVER=dummy ./TWKGBR.EXE TwK7GBRD >"$WORK/menu.log" 2>&1) &
    PROG_PID=$!
    read -r MX MY < <(wait_for_window "Gloomfall by Tarnwick" 638 477 200) || fail "no main window"
    MX=$((MX + 3)) MY=$((MY + 21))
}
start_start() {
    (cd "$WORK" && TWK_BACKEND=sdl TWK_DRIVES="C=$WORK/hd" TWK_WINDIR="$WORK/windows" SDL_AUDIODRIVER=dummy \
        exec "$WORK/cd/START.EXE" >"$WORK/start.log" 2>&1) &
    PROG_PID=$!
    read -r LX LY < <(wait_for_window "Tarnwick" 638 477 150) || fail "no language screen"
    LX=$((LX + 3)) LY=$((LY + 21))
}
# START's about box, opened from the information strip; sets AX AY to its client area.
open_about_from_strip() {
    xdotool mousemove $((LX + 300)) $((LY + 370)) sleep 0.2 mousemove $((LX + 310)) $((LY + 372)) sleep 0.4
    xdotool click 1
    read -r AX AY < <(wait_for_window "Tarnwick" 430 361 50) || fail "no about box"
    AX=$((AX + 3)) AY=$((AY + 21))
}

case $what in
menubar_cover)
    start_menu
    # ABOUT, the bar's first item: panel (8,414), item (0,2) 101x28.
    item="101x28+$((MX + 8))+$((MY + 416))"
    xdotool mousemove $((MX + 300)) $((MY + 300)) sleep 0.3
    shot && crop "$item" "$WORK/normal.png"
    xdotool mousemove $((MX + 58)) $((MY + 430))
    lit() { shot && crop "$item" "$WORK/now.png" && ! same "$WORK/now.png" "$WORK/normal.png"; }
    poll 20 lit || fail "the item did not light up"
    # Another program's window over the bar (under the pointer), then gone.
    convert -size 300x60 xc:'rgb(64,64,64)' "$WORK/cover.png"
    display -geometry +$((MX))+$((MY + 400)) "$WORK/cover.png" >"$WORK/display.log" 2>&1 &
    OTHER_PID=$!
    covered() { shot && crop "1x1+$((MX + 50))+$((MY + 420))" txt:- | grep -q '(64,64,64)'; }
    poll 50 covered || fail "the other window did not show"
    kill "$OTHER_PID"
    wait "$OTHER_PID" 2>/dev/null
    OTHER_PID=
    normal() { shot && crop "$item" "$WORK/now.png" && same "$WORK/now.png" "$WORK/normal.png"; }
    poll 30 normal || fail "the lit item did not come back in its normal look"
    ;;
strip_after_about)
    start_start
    # The animation square, (202,12) 39x39 of the strip at (160,344), before the pointer came.
    square="39x39+$((LX + 362))+$((LY + 356))"
    shot && crop "$square" "$WORK/plain.png"
    xdotool mousemove $((LX + 300)) $((LY + 370)) sleep 0.2 mousemove $((LX + 310)) $((LY + 372))
    animated() { shot && crop "$square" "$WORK/now.png" && ! same "$WORK/now.png" "$WORK/plain.png"; }
    poll 20 animated || fail "the animation did not run"
    open_about_from_strip
    # The box's OK button: bar panel at (0,302), button (369,1) 43x32.
    xdotool mousemove $((AX + 390)) $((AY + 319)) sleep 0.2 click 1
    gone() { ! window_at "Tarnwick" 430 361 >/dev/null; }
    poll 30 gone || fail "the about box did not close"
    plain() { shot && crop "$square" "$WORK/now.png" && same "$WORK/now.png" "$WORK/plain.png"; }
    poll 20 plain || fail "the strip kept the animation's last cell"
    ;;
meter_in_stalled_read)
    # The first Doom II level's two files made two blocks long each. Each file: 50 % (20 blocks)
    # after its first block, then a read that stalls for 2 s, 100 % (40 blocks), another stall.
    for f in "$WORK/cd/LEVELS/DOOM/DEADZONE".*; do head -c 4096 /dev/urandom >"$f"; done
    start_menu TWK_TEST_READ_STALL_MS=2000
    open_copy_dialog $((14 + 77)) $((162 + 34)) || fail "no copy dialog"
    choose_e_out
    click $((DX + 186 + 36)) $((DY + 110 + 12))
    # The meter at (4,6) of its frame at (4,142): a block is 4 red pixels of row 5.
    blocks() {
        shot && crop "247x1+$((DX + 8))+$((DY + 153))" "$WORK/row.png" &&
            convert "$WORK/row.png" -fill black +opaque 'rgb(255,0,0)' -fill white -opaque 'rgb(255,0,0)' \
                -format '%[fx:round(mean*w*h/4)]' info:
    }
    # What the screen shows while the copy waits, each change once, until the dialog closes: the
    # value drawn before each stall, not the one before it.
    seen=
    for _ in $(seq 100); do
        window_at "Gloomfall by Tarnwick" 269 193 >/dev/null || break
        b=$(blocks)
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
    open_about_from_strip
    # HOME: Panel1 (146,252), its box (2,2) 120x40.
    click $((AX + 208)) $((AY + 274))
    read -r HX HY < <(wait_for_window "HomeForm" 310 264 50) || fail "no product-line panel"
    # The first row of the wipe: P1 at (4,4), 300 wide.
    "$FBWATCH" "$WORK/fb/Xvfb_screen0" $((HX + 4)) $((HY + 4)) 300 1 FFFFFF 1 && fail "white before the wipe"
    "$FBWATCH" "$WORK/fb/Xvfb_screen0" $((HX + 4)) $((HY + 4)) 300 1 FFFFFF 5000 &
    WATCH=$!
    sleep 0.2
    # OK: Panel2 (0,222), the button (108,6) 89x29.
    click $((HX + 152)) $((HY + 242))
    wait "$WATCH" || fail "no white line of the wipe reached the screen"
    gone() { ! window_at "HomeForm" 310 264 >/dev/null; }
    poll 30 gone || fail "the panel did not close"
    ;;
*) echo "unknown case $what"; exit 2 ;;
esac
echo "$what: ok"
