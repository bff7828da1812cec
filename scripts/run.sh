#!/usr/bin/env bash
# Sets up, builds and starts the main program.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" release
bin="$root/build/bin"

# Until the GUI program exists this runs what the project has: the deinterlacer
# comparison on a generated clip.
exec "$bin/tessaline-compare" "$@"
