#!/usr/bin/env bash
# Renders one image per painter family and variant of the graphics factory
# into one PNG for review (build first).
# Usage: scripts/contact-sheet.sh [build-dir] [output.png]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-$build/screenshots/contact-sheet.png}
mkdir -p "$(dirname "$out")"
QT_QPA_PLATFORM=offscreen "$build/tools/contact-sheet/narlo-contact-sheet" "$out"
echo "$out"
