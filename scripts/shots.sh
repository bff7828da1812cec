#!/usr/bin/env bash
# Renders every screenshot scene of ambrel-shots under Xvfb into build/shots/.
#   scripts/shots.sh [build dir]     (default: build/, configured and built
#                                     with scripts/setup.sh when missing)
# Extra options after the build dir go to every scene (--skin light, --lang de_DE).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

build=${1:-build}
shift || true
if [ ! -x "$build/bin/ambrel-shots" ]; then
  if [ "$build" = build ]; then
    "$root/scripts/setup.sh" release
  else
    echo "shots: $build/bin/ambrel-shots is missing; build the tree first" >&2
    exit 2
  fi
fi
cmake --build "$build" --target ambrel-shots ambrel_skins >/dev/null

out="$root/build/shots"
mkdir -p "$out"
# The sanitizer build reports library leaks at exit that are not ours.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
# Under Xvfb there is no session bus; without an address libdbus forks to
# launch one, and a sanitised child forked beside running threads can hang.
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent/ambrel-shots-bus}
status=0
while IFS= read -r scene; do
  [ -n "$scene" ] || continue
  if "$root/tests/run-under-xvfb.sh" -s "-screen 0 1920x1200x24" \
    "$build/bin/ambrel-shots" --scene "$scene" --out "$out/$scene.png" "$@"; then
    echo "shots: $out/$scene.png"
  else
    echo "shots: scene $scene failed" >&2
    status=1
  fi
done < <(QT_QPA_PLATFORM=offscreen "$build/bin/ambrel-shots" --list)
exit $status
