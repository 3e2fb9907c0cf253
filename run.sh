#!/usr/bin/env bash
# Sets up everything on a fresh Debian 12 machine and starts the program.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps
BUILD=${ZV_BUILD_DIR:-build}
[ -x "$BUILD/zelvar" ] || echo "run.sh: the first build takes a few minutes; later ones redo only what changed."
# The same folder and settings as test.sh, so either command reuses what the other compiled.
# A folder configured before is configured again by the build itself when a CMakeLists.txt or
# the list of sources changed; configuring at every call cost seconds for nothing.
. tools/ccache-env "$PWD"
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${zv_launcher[@]}" >/dev/null
fi
cmake --build "$BUILD" -j"$(nproc)" --target zelvar zelvardesktopatualiza2022

export ZELVAR_HOME=${ZELVAR_HOME:-$PWD/zelvar-home}
novo=0
[ -d "$ZELVAR_HOME" ] || novo=1
mkdir -p "$ZELVAR_HOME"
# The program and its updater live in the start-up folder, where an update replaces the program;
# a build newer than what is there is copied in, an update newer than the build is kept.
for f in zelvar zelvardesktopatualiza2022; do
  if [ ! -e "$ZELVAR_HOME/$f" ] || [ "$BUILD/$f" -nt "$ZELVAR_HOME/$f" ]; then
    cp "$BUILD/$f" "$ZELVAR_HOME/.$f.novo" && mv -f "$ZELVAR_HOME/.$f.novo" "$ZELVAR_HOME/$f"
  fi
done
# A start-up folder made here is a single machine with its own database server. In a folder
# that was already there a missing zelvar.ini is the installer's choice: the program then
# opens the setup form.
if [ "$novo" = 1 ]; then printf 'LOCAL IP\n' > "$ZELVAR_HOME/zelvar.ini"; fi

args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display here; the program runs on Qt's VNC platform."
  echo "run.sh: connect a VNC viewer to this machine, port 5900 (for example: vncviewer localhost:5900)."
  args=(-platform "vnc:size=1366x768" "${args[@]}")
fi
exec "$ZELVAR_HOME/zelvar" "${args[@]}"
