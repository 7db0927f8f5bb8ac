# Start-up: from exec until the first window is mapped, Velmora's pop-up
# against the floor's window, the two run by turns. Sourced by run.sh.

# One timed run: sets mapped_ms and full_ms.
startup_run() { # velmora|floor run-name
  local out
  if [ "$1" = velmora ]; then
    new_run auto "$2"; set -- "$run/program/velmora"
  else
    new_run none "$2"; set -- "$floor_program"
  fi
  out=$("${in_run[@]}" "$mapwatch" --width 241 --height 344 --until full --log "$run/log" -- "$@") ||
    { echo "no window from $1" >&2; cat "$run/log" >&2; return 1; }
  mapped_ms=$(awk '/^mapped/ {print $2}' <<< "$out")
  full_ms=$(awk '/^full/ {print $2}' <<< "$out")
  wait_for 50 tray_is_empty || true
}

bench_startup() { # runs
  local i ratios=() velmora=() floor=() full=() v f
  startup_run velmora warm-velmora # warms the caches, not counted
  startup_run floor warm-floor
  for ((i = 1; i <= $1; i++)); do
    if ((i % 2)); then
      startup_run velmora "start-v$i"; v=$mapped_ms; full+=("$full_ms")
      startup_run floor "start-f$i"; f=$mapped_ms
    else
      startup_run floor "start-f$i"; f=$mapped_ms
      startup_run velmora "start-v$i"; v=$mapped_ms; full+=("$full_ms")
    fi
    velmora+=("$v") floor+=("$f") ratios+=("$(calc "$v / $f")")
  done
  echo "start-up, exec until the first window is mapped ($1 runs each, by turns, after a warm-up pair)"
  echo "      velmora ms: ${velmora[*]}"
  echo "      floor ms:   ${floor[*]}"
  echo "      ratios:     ${ratios[*]}"
  echo "      velmora's pop-up mapped as a sliver, at full 241x344 after the slide-in: median $(calc "$(median "${full[@]}")") ms"
  judge "start-up time (median ratio)" "$(calc "$(median "${ratios[@]}")")" 1.5 \
    "velmora median $(median "${velmora[@]}") ms, floor $(median "${floor[@]}") ms"
}
