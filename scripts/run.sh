#!/usr/bin/env bash
# Builds and starts the GUI program with a program directory of its own,
# $AMBREL_HOME (default ~/.local/share/ambrel), over the demo world of emulated
# devices; where python3-gi and GStreamer's RTSP server are there, an ONVIF
# camera (the tests' ONVIF emulator in front of GStreamer's RTSP server) runs
# on 127.0.0.30 (port 8080, admin/admin) until the program ends. It builds
# only the program and what it loads and starts (the target
# ambrel_run_program), not the tests and benchmarks. The first time it fills
# a program directory, it lists the demo devices (and the camera) in the
# administrator's device list, ready to log in.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display (DISPLAY and WAYLAND_DISPLAY are unset); 'scripts/shots.sh' renders every screen into build/shots/ instead" >&2
  exit 1
fi
"$root/scripts/setup.sh" release ambrel_run_program
bin="$root/build/bin"

export AMBREL_HOME=${AMBREL_HOME:-$HOME/.local/share/ambrel}
mkdir -p "$AMBREL_HOME"
# The program reads these from its program directory (demo/ holds the demo
# shop's floor plans for the Map page). Links, not copies, so that what a
# rebuild draws or translates shows at the next start.
for item in skin sound translations demo version.txt; do
  if [ -e "$bin/$item" ]; then ln -sfnT "$bin/$item" "$AMBREL_HOME/$item"; fi
done
# The world is the user's to edit once it is there; a program directory
# without it is new.
new_home=false
if [ ! -e "$AMBREL_HOME/demo-world.json" ]; then
  cp "$root/standins/devemu/demo-world.json" "$AMBREL_HOME/demo-world.json"
  new_home=true
fi
export DEVEMU_WORLD=${DEVEMU_WORLD:-$AMBREL_HOME/demo-world.json}

python=/usr/bin/python3
peers="$root/tests/peers"
run=$(mktemp -d)
pids=()
stop_camera() {
  if [ ${#pids[@]} -gt 0 ]; then kill "${pids[@]}" 2>/dev/null || true; fi
  wait || true
  rm -rf "$run"
}
trap stop_camera EXIT

# Both servers quit when their standard input closes: this shell holds the
# writing end, so they also end when it is killed.
start_peer() {  # log name, then the command
  local log="$run/$1"; shift
  "$@" <"$run/stdin" >"$log" 2>&1 4>&- &
  pids+=("$!")
  for _ in $(seq 100); do
    if grep -qs '^READY' "$log"; then return 0; fi
    if ! kill -0 "${pids[-1]}" 2>/dev/null; then break; fi
    sleep 0.1
  done
  echo "run: the ONVIF camera did not start: $(tail -n 1 "$log" 2>/dev/null)" >&2
  return 1
}
camera=()
if "$python" -c 'import gi; gi.require_version("GstRtspServer", "1.0"); from gi.repository import GstRtspServer' 2>/dev/null; then
  mkfifo "$run/stdin"
  exec 4<>"$run/stdin"
  if start_peer rtsp.log "$python" "$peers/gst_rtsp_server.py" --address 127.0.0.30 --port 8554 \
    --auth digest --user admin --password admin --width 640 --height 360 --fps 25 --gop 50 \
    --pattern smpte --clock "Demo ONVIF camera" &&
    start_peer onvif.log "$python" "$peers/onvif_device_emulator.py" "$root/scripts/demo-onvif-camera.json"; then
    camera=(--onvif)
  fi
else
  echo "run: no ONVIF camera: python3-gi or GStreamer's RTSP server (gir1.2-gst-rtsp-server-1.0) is missing" >&2
fi

# A new program directory gets the demo devices in the administrator's list,
# so that they are online after the first login; the wizard then finds
# nothing new. Without them the program still starts.
if $new_home; then
  echo "run: listing the demo devices in $AMBREL_HOME"
  "$root/scripts/list-demo-devices.sh" "$bin" "${camera[@]}" 4>&- >/dev/null ||
    echo "run: the demo devices could not be listed; add them on the Device Manager page" >&2
fi

"$bin/Ambrel" "$@" 4>&-
