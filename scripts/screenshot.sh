#!/usr/bin/env bash
# Screenshots of the loader window on a private Xvfb display, with the
# simulated device attached: loader-start.png as the window opens and
# loader-connected.png after a click on its connect button. Then one of each
# tab of the editor window (editor-faders.png, editor-low.png, editor-mid.png,
# editor-high.png), loaded over the device model by a test program.
# Usage: scripts/screenshot.sh [build-dir] [output-folder]   (build first)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$build/screenshots}

if [ -z "${NARLO_SCREENSHOT_DISPLAY:-}" ]; then
    # Qt Quick needs a true-colour visual; xvfb-run's default screen is 8 bits deep.
    exec xvfb-run -a -s "-screen 0 1600x1000x24" env NARLO_SCREENSHOT_DISPLAY=1 "$0" "$build" "$out"
fi

sim=$build/tools/device-sim/narlo-device-sim
loader=$build/src/app/narlo-loader
editorShots=$build/tests/app/narlo-editor-shots
mkdir -p "$out"
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

"$sim" >"$work/sim.log" 2>&1 &
pids+=($!)
port=""
for _ in $(seq 50); do
    port=$(head -n1 "$work/sim.log" 2>/dev/null || true)
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { echo "narlo-device-sim printed no port" >&2; exit 1; }

# A key and a network port of its own: scripts/run.sh may be running beside it.
NARLO_SIM_PORT=$port NARLO_INSTANCE_SUFFIX=-screenshot-$$ NARLO_TCP_PORT=0 "$loader" >"$work/loader.log" 2>&1 &
pids+=($!)
window=""
for _ in $(seq 100); do
    window=$(xwininfo -root -tree | awk '/"Narlo Loader - /{ print $1; exit }')
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the loader window did not appear" >&2; cat "$work/loader.log" >&2; exit 1; }

# Let the first frames render and the port list arrive.
sleep 2
import -window "$window" "$out/loader-start.png"
echo "$out/loader-start.png"

# The connect button sits left of centre in the tool bar. The link's state is
# polled about once a second, the first poll up to five seconds after a click.
xdotool mousemove --window "$window" 177 32 click 1
sleep 8
import -window "$window" "$out/loader-connected.png"
echo "$out/loader-connected.png"

"$editorShots" "$out" 2>"$work/editor.log" || { cat "$work/editor.log" >&2; exit 1; }
