#!/usr/bin/env bash
# Builds the release tree and runs every benchmark program in it, one after
# the other. Arguments go to each program, e.g. --benchmark_filter=1080p.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" release
bin="$root/build/bin"

shopt -s nullglob
benches=("$bin"/bench_*)
if [ ${#benches[@]} -eq 0 ]; then
  echo "bench: no benchmark programs in $bin (configured with -DAMBREL_BUILD_BENCH=OFF?)" >&2
  exit 1
fi
status=0
for bench in "${benches[@]}"; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  "$bench" "$@" || status=1
done
exit $status
