#!/bin/sh
# Fails when one of the programs named links Qt Widgets: the database tool and
# the fuzz targets read stored texts without any window.
#   links-no-widgets.sh <program>...
status=0
for program in "$@"; do
  if ! libraries=$(ldd "$program"); then
    echo "FAIL: ldd cannot read $program"
    status=1
  elif ! echo "$libraries" | grep -q 'libQt6Core'; then
    echo "FAIL: $program does not show its Qt libraries to ldd"
    status=1
  elif echo "$libraries" | grep 'libQt6Widgets'; then
    echo "FAIL: $program links Qt Widgets"
    status=1
  fi
done
exit $status
