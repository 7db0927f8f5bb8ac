# Resident memory a few seconds after start-up: Velmora with its pop-up up
# and at rest against the floor with its window up. Sourced by run.sh.

# Sets rss to "VmRSS RssAnon RssFile" (kB) 3 s after the window came in full.
rss_run() { # velmora|floor run-name
  if [ "$1" = velmora ]; then
    new_run auto "$2"; start_kept full "$run/program/velmora"
  else
    new_run none "$2"; start_kept full "$floor_program"
  fi
  sleep 3
  rss=$(rss_of "$kept_pid")
  mappings=$(mappings_of "$kept_pid")
  stop_kept
}

bench_memory() { # runs
  local i velmora=() floor=() vanon=() vfile=() fanon=() ffile=() a b c vmaps fmaps
  for ((i = 1; i <= $1; i++)); do
    rss_run velmora "rss-v$i"; read -r a b c <<< "$rss"; velmora+=("$a") vanon+=("$b") vfile+=("$c")
    vmaps=$mappings
    rss_run floor "rss-f$i"; read -r a b c <<< "$rss"; floor+=("$a") fanon+=("$b") ffile+=("$c")
    fmaps=$mappings
  done
  local v f; v=$(median "${velmora[@]}") f=$(median "${floor[@]}")
  echo "resident memory 3 s after the window came in full (median of $1 runs each, kB)"
  echo "      velmora, pop-up up: VmRSS ${velmora[*]} (anon $(median "${vanon[@]}"), file $(median "${vfile[@]}"))"
  echo "      floor, window up:   VmRSS ${floor[*]} (anon $(median "${fanon[@]}"), file $(median "${ffile[@]}"))"
  echo "      where velmora holds most beyond the floor (kB, last run):"
  mappings_beyond "$vmaps" "$fmaps" 10 | sed 's/^/        +/'
  judge "resident memory (VmRSS ratio)" "$(calc "$v / $f")" 1.3 "velmora $v kB, floor $f kB"
}
