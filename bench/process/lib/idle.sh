# Wake-ups while idle: context switches of every thread over a fixed window,
# Velmora switched off and between automatic pop-ups against the floor with
# its window up. Sourced by run.sh.

# Counts the kept program's wakes over the window after a settling pause:
# prints the threads and sets per_second and the memory then (rss).
idle_window() { # label settle-seconds seconds
  local listing
  sleep "$2"
  rss=$(rss_of "$kept_pid")
  listing=$(wakes_of "$kept_pid" "$3")
  per_second=$(awk '/^total/ {print $2}' <<< "$listing")
  echo "   $1: $per_second/s (VmRSS $(cut -d' ' -f1 <<< "$rss") kB)"
  # The label says whether a pop-up should be up; the display says whether one was.
  popup_up && echo "      note: a pop-up was up"
  grep -v '^total' <<< "$listing"
  # A thread besides the main one that wakes by itself is worth a look.
  awk '$1 != "main" && $1 != "total" && $NF + 0 >= 0.2 {sub(/^ +/, ""); print "      note: a thread besides the main one wakes regularly: " $0}' <<< "$listing"
}

popup_up() { xdotool search --onlyvisible --name '^Velmora saying$' >/dev/null 2>&1; }
popup_gone() { ! popup_up; }

bench_idle() { # seconds
  local floor_rate off_rate auto_rate
  echo "wake-ups while idle, context switches over $1 s"
  new_run none idle-floor; start_kept mapped "$floor_program"
  idle_window "floor, window up" 3 "$1"; floor_rate=$per_second; stop_kept

  # Once the icon is in the tray, a pop-up of the start-up would be up already.
  new_run off idle-off; start_kept_windowless "$run/program/velmora"
  if popup_up; then
    echo "   note: with pop-ups only on request, a pop-up came at start-up all the same"
    wait_for 300 popup_gone || { echo "the start-up pop-up did not go" >&2; return 1; }
  fi
  idle_window "velmora, pop-ups only on request (TimeNext 0), none up" 3 "$1"; off_rate=$per_second; stop_kept

  new_run short idle-auto; start_kept gone "$run/program/velmora"
  idle_window "velmora, automatic (TimeNext 3600, TimeShow 1), pop-up gone" 1 "$1"; auto_rate=$per_second; stop_kept

  judge "wake-ups/s above the floor, off" "$(calc "$off_rate - $floor_rate")" 0.2 \
    "velmora $off_rate/s, floor $floor_rate/s"
  judge "wake-ups/s above the floor, auto" "$(calc "$auto_rate - $floor_rate")" 1.2 \
    "velmora $auto_rate/s, floor $floor_rate/s"
}
