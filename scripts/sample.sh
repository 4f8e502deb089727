#!/usr/bin/env bash
# Sets up what is missing, builds marlog, the stand-in driver qvmaint and the
# sample trace, and interprets the sample. Further arguments go to marlog (for
# example -c or -q).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --build
cmake -S . -B build -G Ninja >&2
cmake --build build -j "${MARLOG_JOBS:-$(nproc)}" --target marlog qvmaint sample_trace >&2
exec build/marlog -i build/samples/sample.trace "$@"
