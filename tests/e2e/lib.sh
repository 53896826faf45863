# Sourced by the end-to-end scripts: a display of their own under Xvfb, windows found by caption
# and outer size, clicks with xdotool, and the level menu's copy dialog driven as a user would.

# Exits 77 (skipped) when one of the tools is not installed.
need_tools() {
    local tool
    for tool; do
        command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
    done
}

# The display's server; killed by the script's cleanup.
XVFB_PID=

# Starts Xvfb on a free display, which it writes to fd 3, and waits for it up to the given
# tenths of a second; exports DISPLAY, or exits 77 (skipped) when the server did not start.
# Further arguments go to Xvfb.
start_xvfb() {  # work-folder screen (WxHxD) tenths [Xvfb arguments]
    Xvfb -displayfd 3 -screen 0 "$2" -nolisten tcp "${@:4}" 3>"$1/display" >"$1/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq "$3"); do [ -s "$1/display" ] && break; sleep 0.1; done
    [ -s "$1/display" ] || { echo "Xvfb did not start"; cat "$1/xvfb.log"; exit 77; }
    export DISPLAY=:$(head -n1 "$1/display")
}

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
wait_for_window() {  # caption width height [tenths of a second]
    local i
    for i in $(seq "${4:-150}"); do window_at "$1" "$2" "$3" && return 0; sleep 0.1; done
    return 1
}
click() { xdotool mousemove "$1" "$2" sleep 0.1 click 1 sleep 0.3; }

# The level menu's copy dialog, over the main window whose client area is at MX MY (a single
# frame: 3 px and an 18 px caption). Clicks the game's picture at its centre (client x y), the
# first level of its list and Copy; sets DX DY to the dialog's client area, or fails.
open_copy_dialog() {  # x y
    click $((MX + $1)) $((MY + $2))
    click $((MX + 182 + 40)) $((MY + 199 + 6))
    click $((MX + 348 + 36)) $((MY + 386 + 12))
    read -r DX DY < <(wait_for_window "Gloomfall by Tarnwick" 269 193) || return 1
    DX=$((DX + 3)) DY=$((DY + 21))
}
# The target E:\OUT: drive E: from the drive box, its folder by a double-click in the directory list.
choose_e_out() {
    click $((DX + 8 + 70)) $((DY + 116 + 9))
    xdotool key Down sleep 0.3 key Return sleep 0.5
    xdotool mousemove $((DX + 8 + 40)) $((DY + 10 + 1 + 16 + 8)) sleep 0.1 click --repeat 2 --delay 80 1 sleep 0.5
}
# OK, then up to ten seconds for the copy to end and the dialog to close.
copy_dialog_ok() {
    click $((DX + 186 + 36)) $((DY + 110 + 12))
    for _ in $(seq 100); do window_at "Gloomfall by Tarnwick" 269 193 >/dev/null || break; sleep 0.1; done
}
