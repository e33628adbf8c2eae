#!/bin/sh
# Runs one test program with a home, config and data folder of its own, so no
# test sees another's settings or files, nor the developer's.
set -u
if ! command -v "$1" >/dev/null 2>&1; then
  echo "run-isolated.sh: $1 is not installed" >&2
  exit 1
fi
dir=$(mktemp -d "${TMPDIR:-/tmp}/corvanta-test.XXXXXX") || exit 1
trap 'rm -rf "$dir"' EXIT INT TERM
mkdir -p "$dir/home" "$dir/config" "$dir/data" "$dir/cache" "$dir/runtime"
chmod 700 "$dir/runtime"
CORVANTA_TEST_AISLADO=1 HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" \
XDG_CACHE_HOME="$dir/cache" XDG_RUNTIME_DIR="$dir/runtime" TMPDIR="$dir" \
  "$@"
