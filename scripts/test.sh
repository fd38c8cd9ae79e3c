#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test, then builds the fuzz targets
# with clang and runs each for a while. Needs no display and no sound device.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)" --timeout 600 -LE e2e
# The end-to-end cases, each on an X server and a window manager of its own.
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)" --timeout 600 -L e2e

fuzz=${FUZZ_BUILD_DIR:-build-fuzz}
cmake -S . -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DSCOLAR_FUZZ=ON >/dev/null
cmake --build "$fuzz" --target fuzz -j "$(nproc)"
ctest --test-dir "$fuzz" -L fuzz --output-on-failure -j "$(nproc)"
