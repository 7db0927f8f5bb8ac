#!/usr/bin/env bash
# Runs every fuzz target a fixed number of times, starting from its seed
# corpus in fuzz/corpus/<target>/ (left untouched: new inputs go to the build
# folder). Any crash, hang, leak, sanitizer report or broken property fails.
#   fuzz/run.sh <build folder> [runs] [seed]
set -euo pipefail
build=$(realpath "$1") runs=${2:-20000} seed=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)

# The targets link the program's window-free parts alone.
sh "$here/../tests/tools/links-no-widgets.sh" "$build"/fuzz_decoders "$build"/fuzz_convertdate "$build"/fuzz_sources

for corpus in "$here"/corpus/*/; do
  target=$(basename "$corpus")
  work="$build/runs/$target"
  rm -rf "$work" && mkdir -p "$work/corpus" "$work/findings"
  echo "--- $target: $runs runs"
  start=$SECONDS
  if ! "$build/$target" -runs="$runs" -seed="$seed" -timeout=10 -max_len=4096 -print_final_stats=1 \
       -artifact_prefix="$work/findings/" "$work/corpus" "$corpus" > "$work/log" 2>&1; then
    tail -n 60 "$work/log" >&2
    echo "FAIL: $target; the input that fails is in $work/findings/" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$work/log" | tr '\n' ' '
  echo "($((SECONDS - start)) s)"
done
