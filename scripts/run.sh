#!/usr/bin/env bash
# Builds and starts the program: the interest edition, or the usury edition with --vadez.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# The programs only: the tests and the tools they need are the test command's.
VELSOR_TESTS=0 bash "$here/scripts/build.sh"
build=${VELSOR_BUILD_DIR:-$here/build}
if [ "${1:-}" = "--vadez" ]; then shift; exec "$build/velsor_vadez" "$@"; fi
exec "$build/velsor_interessi" "$@"
