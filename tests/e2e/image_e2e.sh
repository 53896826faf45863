#!/usr/bin/env bash
# The CD image as it ships, from a copy in a folder of its own, with LD_LIBRARY_PATH unset.
#   image_e2e.sh CD-folder runs           every binary finds its libraries only relative to its
#                                         own place, inside the copy; START shows its language
#                                         screen under Xvfb on the SDL backend
#   image_e2e.sh CD-folder without-about  the copy without ABOUTTWK.DLL: the loader refuses START,
#                                         which ends with a code other than 0 and shows no window
#   image_e2e.sh CD-folder stripped       no binary of the image carries debug information
# The build's own image keeps its ABOUTTWK.DLL, so a run path into the build would let the
# second case start. Exits 77 (skipped) without Xvfb or the X tools.
set -u
CD=$(realpath "${1:?usage: image_e2e.sh CD-folder runs|without-about|stripped}")
MODE=${2:?usage: image_e2e.sh CD-folder runs|without-about|stripped}
. "$(dirname "$0")/lib.sh"
need_tools readelf
[ -x "$CD/START.EXE" ] || { echo "no $CD/START.EXE"; exit 1; }
unset LD_LIBRARY_PATH LD_PRELOAD

is_elf() { [ "$(head -c4 "$1" | od -An -c | tr -d ' ')" = "177ELF" ]; }
# The image's binaries, each with its path inside the image.
binaries() {  # folder
    (cd "$1" && find . -type f | sort | while read -r f; do is_elf "$f" && echo "${f#./}"; done)
}
status=0
fail() { echo "$1"; status=1; }

if [ "$MODE" = stripped ]; then
    count=0
    for f in $(binaries "$CD"); do
        count=$((count + 1))
        debug=$(readelf -S --wide "$CD/$f" | grep -oE '\.z?debug_[a-z_.]*' | sort -u | tr '\n' ' ')
        [ -z "$debug" ] || fail "$f carries debug information: $debug"
    done
    [ "$count" -ge 7 ] || fail "only $count binaries in $CD"
    [ $status = 0 ] && echo "$count binaries, none with debug information"
    exit $status
fi

need_tools Xvfb xdotool xwininfo ldd
make_work image
copy_cd "$CD"
COPY=$WORK/cd
mkdir -p "$WORK/disk"
[ "$MODE" = without-about ] && rm "$COPY/ABOUTTWK.DLL"

start_xvfb 800x600x24
run_start() {
    (cd "$WORK" && TWK_BACKEND=sdl TWK_DRIVES="C=$WORK/disk" TWK_WINDIR="$WORK/windows" \
        SDL_AUDIODRIVER=dummy exec "$COPY/START.EXE" >"$WORK/start.log" 2>&1) &
    START_PID=$!
}

case "$MODE" in
runs)
    count=0
    for f in $(binaries "$COPY"); do
        count=$((count + 1))
        case "$f" in */*) want='$ORIGIN/..' ;; *) want='$ORIGIN' ;; esac
        paths=$(readelf -d "$COPY/$f" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]/\2/p')
        [ "$paths" = "$want" ] || fail "$f: run path \"$paths\", not \"$want\""
        # Every library of the system that it needs comes from the copy.
        while read -r lib _ where _; do
            case "$lib" in libtwkwin.so | *.DLL) ;; *) continue ;; esac
            case "$where" in "$COPY"/*) ;; *) fail "$f: $lib from \"$where\"" ;; esac
        done < <(ldd "$COPY/$f")
    done
    [ "$count" -ge 7 ] || fail "only $count binaries in the image"
    run_start
    wait_for_window "Tarnwick" $START_SPLASH_W $START_SPLASH_H 90 >/dev/null || fail "no splash"
    wait_for_window "Tarnwick" $LANG_W $LANG_H 60 >/dev/null || fail "no language screen"
    running "$START_PID" || fail "START ended"
    ;;
without-about)
    run_start
    if ! poll 60 not_running "$START_PID"; then
        fail "START runs without ABOUTTWK.DLL"
    else
        code=0
        wait "$START_PID" || code=$?
        [ $code != 0 ] || fail "START ended with 0"
        grep -q "ABOUTTWK.DLL" "$WORK/start.log" || fail "the loader did not name ABOUTTWK.DLL"
    fi
    windows=$(xwininfo -root -children | grep -c '^ *0x')
    [ "$windows" = 0 ] || { fail "$windows windows on the screen"; xwininfo -root -children; }
    ;;
*) echo "unknown mode $MODE"; exit 1 ;;
esac
[ $status = 0 ] || cat "$WORK/start.log"
[ $status = 0 ] && echo "image $MODE: fine"
exit $status
