# Sourced by the end-to-end scripts: a work folder and a display of their own under Xvfb, waits
# on what the screen shows, windows found by caption and outer size, clicks with xdotool at the
# forms' named points, and the level menu's copy dialog driven as a user would.
#
# Nothing here sleeps for a fixed time: every wait polls for a state that can be seen (a window,
# a pixel, a file, a process) until a deadline. The deadlines are generous, for a loaded machine;
# a wait that holds returns as soon as it holds.

# Exits 77 (skipped) when one of the tools is not installed.
need_tools() {
    local tool
    for tool; do
        command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
    done
}

# ---- Waiting ---------------------------------------------------------------------------------

now_us() { echo "${EPOCHREALTIME/[.,]/}"; }
# Runs the command until it succeeds (0) or the seconds (decimals allowed) are up (1). It runs at
# least once, and once more after the deadline, so a slow last try still counts.
poll() {  # seconds command [arguments]
    local seconds=$1 end
    shift
    end=$(($(now_us) + $(awk -v s="$seconds" 'BEGIN { printf "%d", s * 1000000 }')))
    while :; do
        "$@" && return 0
        (($(now_us) < end)) || { "$@"; return; }
        sleep 0.05
    done
}
# Whether the command holds at every look for the seconds (1 at the first look it does not).
holds_for() {  # seconds command [arguments]
    local seconds=$1 end
    shift
    end=$(($(now_us) + $(awk -v s="$seconds" 'BEGIN { printf "%d", s * 1000000 }')))
    while (($(now_us) < end)); do
        "$@" || return 1
        sleep 0.05
    done
    "$@"
}
running() { kill -0 "$1" 2>/dev/null; }
not_running() { ! kill -0 "$1" 2>/dev/null; }
file_has() { [ -s "$1" ]; }

# ---- The work folder -------------------------------------------------------------------------

# The display's server; ended last by the cleanup.
XVFB_PID=
WORK=

# A work folder of the script's own in /tmp as WORK, with a Windows directory whose SYSTEM.INI
# names a wave device. Removed when the script ends, after every program the script started (and
# every level menu START launched on its display) has been ended. A script may define
# cleanup_first, which runs before that.
make_work() {  # name
    WORK=$(mktemp -d "/tmp/twk-e2e-$1-XXXXXX")
    mkdir -p "$WORK/windows"
    printf '[mci]\r\nWaveAudio=*\r\n' > "$WORK/windows/SYSTEM.INI"
    trap e2e_cleanup EXIT
}
# A copy of the CD in WORK/cd, so that nothing in the build changes; its libraries come with it.
copy_cd() {  # CD-folder
    cp -r "$1" "$WORK/cd"
}
e2e_cleanup() {
    local pid w
    if declare -F cleanup_first >/dev/null; then cleanup_first || true; fi
    # The programs that START launched detached, by their windows' processes.
    if [ -n "$XVFB_PID" ] && running "$XVFB_PID"; then
        for w in $(xdotool search --name '^Gloomfall by Tarnwick$' 2>/dev/null); do
            pid=$(xdotool getwindowpid "$w" 2>/dev/null) && kill "$pid" 2>/dev/null || true
        done
    fi
    # The script's own background jobs that still run (a job may be a shell around its
    # program). Only running ones: the id of a job that has ended may belong to another process.
    for pid in $(jobs -pr); do
        [ "$pid" = "$XVFB_PID" ] && continue
        pkill -P "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
    done
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    if [ -n "$WORK" ]; then
        chmod -R u+w "$WORK" 2>/dev/null || true
        rm -rf "$WORK"
    fi
    return 0
}

# Starts Xvfb on a free display and waits for it; exports DISPLAY, or exits 77 (skipped) when no
# server started. Further arguments go to Xvfb.
# The display is a random one of many, not the lowest free one: tests start and end servers all
# the time, and a server that takes the number of one still shutting down may see its clients
# reach the old one.
start_xvfb() {  # screen (WxHxD) [Xvfb arguments]
    local tries display
    for tries in $(seq 20); do
        display=$((1000 + (RANDOM * 32768 + RANDOM) % 29000))
        [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ] && continue
        # -noreset: otherwise the server resets when its last client leaves (the poll below), and
        # a program that connects during the reset is refused.
        Xvfb ":$display" -screen 0 "$1" -nolisten tcp -noreset "${@:2}" >"$WORK/xvfb.log" 2>&1 &
        XVFB_PID=$!
        listening() { [ -S "/tmp/.X11-unix/X$display" ] || ! running "$XVFB_PID"; }
        poll 30 listening
        running "$XVFB_PID" && [ -S "/tmp/.X11-unix/X$display" ] && break
        XVFB_PID=
    done
    [ -n "$XVFB_PID" ] || { echo "Xvfb did not start"; cat "$WORK/xvfb.log"; exit 77; }
    export DISPLAY=:$display
    # The programs under test on X11 only: should SDL fail to open the display, they end with a
    # message instead of running unseen on another video driver.
    export SDL_VIDEODRIVER=x11
    poll 30 xdotool getdisplaygeometry >/dev/null || { echo "Xvfb does not answer on $DISPLAY"; cat "$WORK/xvfb.log"; exit 1; }
}

# ---- Windows and the screen ------------------------------------------------------------------

# A visible window of that caption and outer size: prints "x y".
window_at() {  # caption width height
    local w
    for w in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        local geo
        geo=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null) || continue
        eval "$geo"
        if [ "$WIDTH" = "$2" ] && [ "$HEIGHT" = "$3" ]; then echo "$X $Y"; return 0; fi
    done
    return 1
}
no_window_at() { ! window_at "$@" >/dev/null; }
wait_for_window() {  # caption width height [seconds]
    poll "${4:-60}" window_at "$1" "$2" "$3"
}
wait_window_gone() {  # caption width height [seconds]
    poll "${4:-30}" no_window_at "$1" "$2" "$3"
}

# A part of the screen as it is now, in a PNG file.
screen_crop() {  # WxH+X+Y file
    import -window root -crop "$1" +repage "$2" 2>/dev/null
}
same_image() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
# The part of the screen differs from (or matches) the picture taken before.
crop_differs() {  # WxH+X+Y picture-before
    screen_crop "$1" "$WORK/now.png" && ! same_image "$WORK/now.png" "$2"
}
crop_matches() {  # WxH+X+Y picture
    screen_crop "$1" "$WORK/now.png" && same_image "$WORK/now.png" "$2"
}
# Waits until two looks in a row at the part of the screen are the same (a drawing is complete);
# leaves the last in the file.
steady_look() {  # WxH+X+Y file
    screen_crop "$1" "$WORK/look.png" || return 1
    if [ -f "$2" ] && same_image "$WORK/look.png" "$2"; then return 0; fi
    mv "$WORK/look.png" "$2"
    return 1
}
wait_steady() {  # WxH+X+Y file [seconds]
    rm -f "$2"
    poll "${3:-30}" steady_look "$1" "$2"
}
# How many pixels of a picture have the colour.
pixels_of() {  # file rgb(r,g,b)
    convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}

# The pointer at a point, once the server has it there; a click there. (xdotool's --sync waits
# for the pointer to move, so a move to where it already is would wait in vain.)
point_at() {
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell 2>/dev/null)"
    [ "${X:-}" = "$1" ] && [ "${Y:-}" = "$2" ] && return 0
    xdotool mousemove --sync "$1" "$2"
}
click() { point_at "$1" "$2" && xdotool click 1; }

# ---- The forms' points -----------------------------------------------------------------------
# Client coordinates, from the forms' layouts; a window's client area lies inside its frame.

# A single frame: 3 px at the sides and the bottom, and an 18 px caption over the top one.
FRAME_X=3 FRAME_Y=21
# A dialog frame (the read-me form): 4 px and an 18 px caption.
DIALOG_FRAME_X=4 DIALOG_FRAME_Y=22

# The level menu's splash, 313 x 77, and its main window, 632 x 453, inside their frames.
MENU_SPLASH_W=319 MENU_SPLASH_H=101
MAIN_W=638 MAIN_H=477
# The game pictures' panels Lev1 to Lev5, 154 x 68, at (14,14) and every 74 px down.
game_x() { echo $((14 + 154 / 2)); }
game_y() { echo $((14 + 74 * ($1 - 1) + 68 / 2)); }  # game 1 to 5
# LevelList at (182,199), 153 x 178, a 2 px border and 16 px rows.
LEVEL_LIST="153x178+182+199"
level_x() { echo $((182 + 40)); }
level_y() { echo $((199 + 2 + 16 * ($1 - 1) + 8)); }  # entry 1, 2, ...
# TextBox, the level's description, at (348,199), 269 x 178.
TEXT_BOX="269x178+348+199"
# CopyPanel at (348,386), 73 x 25.
COPY_X=$((348 + 73 / 2)) COPY_Y=$((386 + 25 / 2))
# HintLabel at (10,388), 327 x 23.
HINT_LINE="327x23+10+388"
# The menu bar, Panel1 at (8,414): AboutBox (0,2) 101 x 28, InfoBox (102,2) 71 x 28, ExitBox
# (174,2) 69 x 28.
BAR_Y=$((414 + 2 + 28 / 2))
ABOUT_X=$((8 + 101 / 2)) INFO_X=$((8 + 102 + 71 / 2)) EXIT_X=$((8 + 174 + 69 / 2))
ABOUT_ITEM="101x28+8+416"

# The copy dialog, 263 x 169 inside its frame.
COPY_DIALOG_W=269 COPY_DIALOG_H=193
# DirectoryListBox1 at (8,10), 145 x 98, a 2 px border and 16 px rows.
DIR_LIST="145x98+8+10"
dir_x() { echo $((8 + 40)); }
dir_y() { echo $((10 + 2 + 16 * ($1 - 1) + 8)); }  # row 1, 2, ...
# DriveComboBox1 at (8,116), 145 x 19; its list opens under it.
DRIVE_BOX="145x19+8+116"
DRIVE_LIST="145x34+8+135"
DRIVE_X=$((8 + 70)) DRIVE_Y=$((116 + 19 / 2))
# OkPan at (186,110), 73 x 25.
OK_X=$((186 + 73 / 2)) OK_Y=$((110 + 25 / 2))
# The meter W95 at (4,6) of Panel2 at (4,142), 247 x 11: row 5 of it.
METER_ROW="247x1+8+153"

# START's language screen, 632 x 453 inside its frame, and its splash, 313 x 77.
LANG_W=638 LANG_H=477
START_SPLASH_W=319 START_SPLASH_H=101
# The British flag, Image3 at (177,167), 125 x 77.
FLAG_GBR_X=$((177 + 125 / 2)) FLAG_GBR_Y=$((167 + 77 / 2))
# The flags' prompt line, from the top 272 on.
PROMPT_LINE="632x23+0+272"
# The information strip, PaintBox1 at (160,344), 312 x 64, and its animation square (202,12)
# 39 x 39.
STRIP_X=$((160 + 312 / 2)) STRIP_Y=$((344 + 64 / 2))
STRIP_SQUARE="39x39+$((160 + 202))+$((344 + 12))"

# The about box, 424 x 337 inside its frame: OkBox (369,1) 43 x 32 of the bar panel at (0,302),
# HomeBox (2,2) 120 x 40 of Panel1 at (146,252).
ABOUT_W=430 ABOUT_H=361
ABOUT_OK_X=$((369 + 43 / 2)) ABOUT_OK_Y=$((302 + 1 + 32 / 2))
ABOUT_HOME_X=$((146 + 2 + 120 / 2)) ABOUT_HOME_Y=$((252 + 2 + 40 / 2))

# The product-line panel, 310 x 264 without a frame: the wipe's first row P1 at (4,4), 300 wide;
# BitBtn1 (108,6) 89 x 29 of Panel2 at (0,222).
HOME_W=310 HOME_H=264
HOME_OK_X=$((108 + 89 / 2)) HOME_OK_Y=$((222 + 6 + 29 / 2))

# The read-me form, 427 x 277 inside a dialog frame: its OK picture Panel1 at (182,240), 49 x 33.
READ_W=435 READ_H=303
READ_OK_X=$((182 + 49 / 2)) READ_OK_Y=$((240 + 33 / 2))

# A crop of a client area: the geometry given in client coordinates moved to the screen.
on_screen() {  # WxH+X+Y client-x client-y
    local size=${1%%+*} rest=${1#*+}
    echo "$size+$((${rest%%+*} + $2))+$((${rest#*+} + $3))"
}

# ---- The level menu --------------------------------------------------------------------------

# Where a window did not come: whether the display's server still runs and answers.
display_state() {
    local state="Xvfb $XVFB_PID on $DISPLAY"
    if running "$XVFB_PID"; then state="$state runs"; else state="$state has ended"; fi
    if xdotool getdisplaygeometry >/dev/null 2>&1; then state="$state and answers"; else state="$state and does not answer"; fi
    echo "$state"
}

# Waits for the main window after the splash; sets MX MY to its client area.
wait_main_window() {  # [seconds]
    read -r MX MY < <(wait_for_window "Gloomfall by Tarnwick" $MAIN_W $MAIN_H "${1:-90}") || { display_state; return 1; }
    MX=$((MX + FRAME_X)) MY=$((MY + FRAME_Y))
}

# The level menu's copy dialog, over the main window whose client area is at MX MY: clicks on the
# game's picture, the first level of its list and Copy; sets DX DY to the dialog's client area,
# or fails. The program takes the clicks in their order, and all three land on the main window,
# so only the dialog is waited for.
open_copy_dialog() {  # game
    click $((MX + $(game_x))) $((MY + $(game_y "$1")))
    click $((MX + $(level_x))) $((MY + $(level_y 1)))
    click $((MX + COPY_X)) $((MY + COPY_Y))
    read -r DX DY < <(wait_for_window "Gloomfall by Tarnwick" $COPY_DIALOG_W $COPY_DIALOG_H 30) ||
        { echo "no copy dialog"; return 1; }
    DX=$((DX + FRAME_X)) DY=$((DY + FRAME_Y))
}

# The target E:\OUT: drive E: from the drive box (open, one down, Return), its folder by a
# double-click in the directory list. Each step waits until the screen shows it, so that a
# failure names the step that did not happen.
choose_e_out() {
    local box list dirs
    box=$(on_screen "$DRIVE_BOX" $DX $DY)
    list=$(on_screen "$DRIVE_LIST" $DX $DY)
    dirs=$(on_screen "$DIR_LIST" $DX $DY)
    screen_crop "$box" "$WORK/drive-d.png"
    screen_crop "$list" "$WORK/drive-closed.png"
    screen_crop "$dirs" "$WORK/dirs-d.png"
    click $((DX + DRIVE_X)) $((DY + DRIVE_Y))
    poll 30 crop_differs "$list" "$WORK/drive-closed.png" || { echo "the drive list did not open"; return 1; }
    wait_steady "$list" "$WORK/drive-open.png" || { echo "the drive list did not settle"; return 1; }
    xdotool key Down
    poll 30 crop_differs "$list" "$WORK/drive-open.png" || { echo "Down did not move in the drive list"; return 1; }
    xdotool key Return
    poll 30 crop_matches "$list" "$WORK/drive-closed.png" || { echo "the drive list did not close"; return 1; }
    poll 30 crop_differs "$box" "$WORK/drive-d.png" || { echo "the drive box still shows the first drive"; return 1; }
    poll 30 crop_differs "$dirs" "$WORK/dirs-d.png" || { echo "the directory list did not follow the drive"; return 1; }
    wait_steady "$dirs" "$WORK/dirs-e.png" || { echo "the directory list did not settle"; return 1; }
    point_at $((DX + $(dir_x))) $((DY + $(dir_y 2)))
    xdotool click --repeat 2 --delay 80 1
    poll 30 crop_differs "$dirs" "$WORK/dirs-e.png" || { echo "the folder OUT did not open"; return 1; }
}
# OK, then the copy's end: the dialog closes.
copy_dialog_ok() {  # [seconds]
    click $((DX + OK_X)) $((DY + OK_Y))
    wait_window_gone "Gloomfall by Tarnwick" $COPY_DIALOG_W $COPY_DIALOG_H "${1:-60}"
}

# ---- START's language screen -----------------------------------------------------------------

# Waits for the language screen after START's splash; sets LX LY to its client area.
wait_language_screen() {  # [seconds]
    read -r LX LY < <(wait_for_window "Tarnwick" $LANG_W $LANG_H "${1:-90}") || return 1
    LX=$((LX + FRAME_X)) LY=$((LY + FRAME_Y))
}
# The information strip's animation square as it shows before the pointer comes (in
# WORK/plain.png), then the pointer over the strip until the animation runs.
animate_strip() {
    local square
    square=$(on_screen "$STRIP_SQUARE" $LX $LY)
    wait_steady "$square" "$WORK/plain.png" || { echo "the strip did not settle"; return 1; }
    point_at $((LX + STRIP_X)) $((LY + STRIP_Y))
    point_at $((LX + STRIP_X + 10)) $((LY + STRIP_Y + 2))
    poll 10 crop_differs "$square" "$WORK/plain.png" || { echo "the animation did not run"; return 1; }
}
# START's about box, opened by a click on the running strip; sets AX AY to its client area.
open_about_from_strip() {
    animate_strip || return 1
    xdotool click 1
    read -r AX AY < <(wait_for_window "Tarnwick" $ABOUT_W $ABOUT_H 30) || { echo "no about box"; return 1; }
    AX=$((AX + FRAME_X)) AY=$((AY + FRAME_Y))
}
