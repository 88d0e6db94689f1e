#!/usr/bin/env bash
# Sets up the machine, builds the program and the simulated device (the tests
# are scripts/test.sh's), and starts Narlo Loader with the simulated device.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
NARLO_TARGETS="narlo-loader narlo-device-sim" scripts/build.sh build

sim=build/tools/device-sim/narlo-device-sim
if [ -x "$sim" ]; then
    simlog=$(mktemp)
    "$sim" >"$simlog" 2>&1 &
    simpid=$!
    trap 'kill $simpid 2>/dev/null || true; rm -f "$simlog"' EXIT
    for _ in $(seq 50); do
        port=$(head -n1 "$simlog" 2>/dev/null || true)
        [ -n "$port" ] && break
        sleep 0.1
    done
    export NARLO_SIM_PORT="$port"
    echo "Simulated device on $port"
fi

loader=build/src/app/narlo-loader
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    "$loader" "$@"
elif command -v xvfb-run >/dev/null; then
    # Qt Quick needs a true-colour visual; xvfb-run's default screen is 8 bits deep.
    xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
        echo "No display here: the loader window is on the virtual X display $DISPLAY (Xvfb), where nobody sees it."
        echo "To see it, run scripts/screenshot.sh in another terminal: it opens a loader of its own on a"
        echo "virtual display and writes pictures of its window to build/screenshots/. A picture of this one:"
        echo "    DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY import -window root loader.png"
        exec "$0" "$@"' "$loader" "$@"
else
    # No X server at all: draw into memory, without OpenGL.
    echo "No display here and no Xvfb: the loader window is drawn into memory only."
    echo "To see it, install Xvfb (scripts/setup.sh does) and run scripts/screenshot.sh."
    QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software "$loader" "$@"
fi
