#!/usr/bin/env bash
# Lists the devices of the emulator's world ($DEVEMU_WORLD, or the built-in
# demo world) in the administrator's device list of the program directory
# $AMBREL_HOME, each under its name, in its world's group and with its first
# user's password, so that they are online after the first login. With
# --onvif, the ONVIF camera that scripts/run.sh starts joins them.
#   scripts/list-demo-devices.sh <program folder with tarsk-harness> [--onvif]
# The list refuses names it already holds, so a second run adds nothing. It
# prints the harness's line per device; exit status 0 when every line of the
# harness's script ran.
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ] || { [ $# -eq 2 ] && [ "$2" != --onvif ]; }; then
  echo "usage: list-demo-devices.sh <program folder> [--onvif]" >&2
  exit 2
fi
bin=$1
: "${AMBREL_HOME:?list-demo-devices: AMBREL_HOME names no program directory}"

# The administrator's first password is the program's default one.
script='init
login admin admin 0 -
waitevent 3 21 1
addemulated
'
if [ "${2:-}" = --onvif ]; then
  # Vendor 1 is ONVIF; address, port and user as in scripts/demo-onvif-camera.json.
  script+='adddevice 127.0.0.30 8080 admin admin 1 "Demo ONVIF camera" "Demo office"
'
fi
script+='uninit
'

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
printf '%s' "$script" | "$bin/tarsk-harness" >"$log" 2>&1 || status=$?
# One line per device and their count from addemulated, one for the camera.
# The core's reachability check writes to the same output from its own
# threads, so a line may have its text around it.
grep -oE '(addemulated|adddevice|error:) .*' "$log" || true
if ! grep -q 'login -> 1' "$log"; then
  # AdminInitialPassword in config.ini gave the administrator another password.
  echo "list-demo-devices: the administrator could not log in with the password admin" >&2
  status=1
elif [ "$status" -ne 0 ]; then
  echo "list-demo-devices: the harness ended with $status; its last lines:" >&2
  tail -n 5 "$log" >&2
fi
exit "$status"
