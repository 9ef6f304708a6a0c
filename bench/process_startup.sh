#!/usr/bin/env bash
# Whole-process start-up of the two programs, measured from outside: wall,
# user and system time by the shell's `time` (1 ms resolution), peak memory by
# /usr/bin/time; RUNS runs each (default 20).
#   console: exec, card backend (virtual card), data buffer, terminal and
#     screen set-up, application, card set-up with adapter detection, buffer
#     view and type file; it then ends on an unknown type ("T" option), which
#     also restores the terminal. It runs in a tmux pane, as it needs one.
#   batch: a whole blank test of a 27C256 on the virtual card on its virtual
#     clock (speed = instant), start to exit.
# Usage: bench/process_startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail

BUILD_DIR=$(cd "${1:-build}" && pwd)
RUNS=${2:-20}
WORK=$(mktemp -d)
SOCKET="vk-startup-$$"
cleanup() {
  tmux -L "$SOCKET" kill-server 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
export XDG_STATE_HOME="$WORK/state"
printf 'adapter = standard\nspeed = instant\nsocket1 = 27C256\n' >"$WORK/card.conf"

# Appends "wall user system" (seconds) of RUNS runs of the command to $1, and
# writes the peak memory (KB) of one more run to $1.rss (its last line: a
# command that ends with a failure status gets a line of its own before it).
measure() {
  local out=$1
  shift
  local TIMEFORMAT='%3R %3U %3S'
  for _ in $(seq "$RUNS"); do
    { time "$@" >/dev/null 2>&1; } 2>>"$out"
  done
  /usr/bin/time -o "$out.rss" -f '%M' "$@" >/dev/null 2>&1 || true
}

# Median and mean of column $1 of the file $2, in milliseconds. CPU times come
# in clock ticks, so their mean says more than their median.
median_ms() { awk -v c="$1" '{ print $c * 1000 }' "$2" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
mean_ms() { awk -v c="$1" '{ s += $c * 1000 } END { print s / NR }' "$2"; }

report() {
  local name=$1 file=$2
  printf '%-8s runs %3d  wall median %6.1f ms  mean user %5.2f ms  sys %5.2f ms  max RSS %6d KB\n' "$name" \
    "$(wc -l <"$file")" "$(median_ms 1 "$file")" "$(mean_ms 2 "$file")" "$(mean_ms 3 "$file")" \
    "$(tail -n 1 "$file.rss")"
}

# The console needs a terminal: its runs go into a script for a tmux pane.
{
  declare -f measure
  echo "RUNS=$RUNS"
  echo "cd '$WORK'"
  echo "export TERM=tmux-256color LANG=C.UTF-8 VELDRASKONIT_SIM='$WORK/card.conf' XDG_STATE_HOME='$WORK/state'"
  echo "measure '$WORK/console.txt' '$BUILD_DIR/veldraskonit' Tnosuch"
  echo "touch '$WORK/done'"
} >"$WORK/console_runs.sh"
tmux -L "$SOCKET" -f /dev/null new-session -d -s bench -x 80 -y 25 "bash '$WORK/console_runs.sh'"
for _ in $(seq 1 600); do
  [ -f "$WORK/done" ] && break
  sleep 0.1
done
[ -f "$WORK/done" ] || { echo "the console runs did not finish" >&2; exit 1; }

measure "$WORK/batch.txt" "$BUILD_DIR/veldraskonit-batch" blank --type 27C256 --sim "$WORK/card.conf"

report console "$WORK/console.txt"
report batch "$WORK/batch.txt"
