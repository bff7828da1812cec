#!/usr/bin/env bash
# Installs what the project needs from outside the checkout, when missing: the
# Debian packages of scripts/debian-packages.txt and, for the asan build, the
# npm package that checks the ONVIF device emulator.
#   scripts/packages.sh [release|asan|fuzz]
set -euo pipefail

flavour=${1:-release}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing_packages() {
  local wanted missing=()
  wanted=$(grep -v '^\s*#' scripts/debian-packages.txt | awk 'NF {print $1}')
  for pkg in $wanted; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed'; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# The npm package that the ONVIF device emulator is held to, exactly as the
# committed lock file pins it; the tests then run without any network. npm ci
# starts from an empty node_modules, so it runs only when the lock changed.
install_fixture_validation_packages() {
  local dir=tests/peers/fixture-validation stamp lock
  if ! command -v npm >/dev/null 2>&1; then
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm
  fi
  stamp="$dir/node_modules/.lock-sha256"
  lock=$(sha256sum "$dir/package-lock.json" | awk '{print $1}')
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$lock" ]; then
    return
  fi
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
  echo "$lock" > "$stamp"
}

install_missing_packages
if [ "$flavour" = asan ]; then
  install_fixture_validation_packages
fi
