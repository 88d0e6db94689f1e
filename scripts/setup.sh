#!/usr/bin/env bash
# Installs every Debian package needed to build, run and test Narlo Loader.
# Idempotent: packages already present are skipped; needs root (or sudo).
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config git
    qtbase5-dev qtbase5-private-dev qtdeclarative5-dev qtdeclarative5-private-dev
    qttools5-dev-tools
    libqt5serialport5-dev libqt5svg5-dev qtquickcontrols2-5-dev
    qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-controls2
    qml-module-qtquick-dialogs qml-module-qtquick-layouts qml-module-qtquick-shapes
    qml-module-qtgraphicaleffects qml-module-qt-labs-platform qml-module-qttest
    qml-module-qtquick-templates2 qml-module-qtqml-models2 qml-module-qt-labs-folderlistmodel
    qml-module-qt-labs-settings qml-module-qtquick-controls
    libgl1-mesa-dri libgl1-mesa-dev xvfb xauth x11-utils fonts-dejavu-core
    fonts-league-spartan imagemagick xdotool
    libbenchmark-dev clang libclang-rt-14-dev
    python3-numpy
)

missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
