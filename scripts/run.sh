#!/usr/bin/env bash
# Installs what is missing, builds, makes the sample course disc under the build tree
# (again only when the maker changed) and starts SCOLAR32 on it. Without a display it
# stops after making the disc; without a sound device it plays through SDL's dummy
# driver.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
say() { echo "[$((SECONDS - started)) s] $*"; }
say "Checking the packages the player needs (a fresh machine installs them: a few minutes)..."
scripts/install-deps.sh
say "Building SCOLAR32 and the disc maker (a first build takes a few minutes)..."
build=${BUILD_DIR:-build}
mkdir -p "$build"
# Only the program and the disc maker: the tests are built by scripts/test.sh.
if ! { cmake -S . -B "$build" -G Ninja && cmake --build "$build" -j "$(nproc)" --target SCOLAR32 makedisc; } \
    >"$build/build.log" 2>&1; then
  tail -n 40 "$build/build.log"
  echo "The build failed; its whole output is in $build/build.log."
  exit 1
fi
sample="$PWD/$build/sample"
maker="$build/tools/makedisc/makedisc"
# The students and their progress stay from run to run; a new maker makes the disc afresh.
if [ ! -e "$sample/CDROM/PROGRAM.IDF" ] || [ "$maker" -nt "$sample/CDROM/PROGRAM.IDF" ]; then
  say "Making the sample course disc in $sample..."
  rm -rf "$sample"
  "$maker" "$sample"
else
  echo "Using the sample disc in $sample"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "The sample disc is in $sample, but SCOLAR32 needs a display to show its window"
  echo "(neither DISPLAY nor WAYLAND_DISPLAY is set). Run this command again on a desktop."
  exit 0
fi

runtime=${XDG_RUNTIME_DIR:-/run/user/$(id -u)}
if [ -z "${SDL_AUDIODRIVER:-}" ] && [ ! -e /dev/snd ] && [ ! -S "$runtime/pulse/native" ] &&
   [ ! -S "$runtime/pipewire-0" ]; then
  echo "No sound device found: playing through SDL's dummy driver (no sound will be heard)."
  export SDL_AUDIODRIVER=dummy
fi

export SCOLAR_PROFILE_DIR="$sample/PROFILE"
say "Starting SCOLAR32 on the sample course."
exec "$build/PROG32/SCOLAR32" "$@"
