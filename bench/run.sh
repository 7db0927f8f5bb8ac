#!/usr/bin/env bash
# Runs every benchmark against the program in a build folder and prints each
# figure beside its floor and its limit; the exit status is 1 when a figure
# is over its limit.
#   bench/run.sh <build folder>
set -uo pipefail
build=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
status=0
for part in "$here"/inprocess/run.sh "$here"/process/run.sh; do
  [ -x "$part" ] || continue
  "$part" "$build" || status=1
done
exit $status
