#!/usr/bin/env bash
# Sets up the machine, builds, and starts Narlo Loader with the simulated device.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build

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

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    build/src/app/narlo-loader "$@"
else
    xvfb-run -a build/src/app/narlo-loader "$@"
fi
