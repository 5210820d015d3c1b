#!/usr/bin/env bash
# Builds and runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/build.sh"
build=${VELSOR_BUILD_DIR:-$here/build}
if [[ ${VELSOR_SANITIZE:-0} == 1 && -z ${VELSOR_BUILD_DIR:-} ]]; then
  build=$here/build-asan
fi
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "${VELSOR_JOBS:-$(nproc)}"
