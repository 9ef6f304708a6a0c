# Signals in the middle of a programming pass on the real card's path (port,
# on the emulated bus), for the batch program and for the console in tmux:
# the last accesses the bus sees are the card's reset (supply and programming
# voltage off), the exit status is the documented one, and the console gives
# the terminal back. SIGSEGV and SIGABRT come from kill, so the supervisor
# passes them on unchanged and the programs' own crash handlers make the card
# safe, through the same emulated port instructions.
source "$(dirname "$0")/bus_lib.sh"
ulimit -c 0
head -c 1024 /dev/zero >"$BUS_WORK/zeros.bin"

# signal, batch status, console status (documented: the batch ends with 130
# on a termination signal, the console by the signal; both by a crash signal).
SIGNALS=(
  "INT 130 130"
  "TERM 130 143"
  "HUP 130 129"
  "QUIT 130 131"
  "SEGV 139 139"
  "ABRT 134 134"
)

# An erased 27C256 on a card at base (hex), in dir; an image of zeros over the
# first 1 K locations makes every one of them take pulses, so that the pass
# lasts seconds, and the check before it (a read of the range) stays short.
make_card() {
  local dir=$1 base=$2
  mkdir -p "$dir"
  printf 'adapter = standard\nstate = state\nbase = 0x%s\nsocket1 = 27C256\n' "$base" >"$dir/card.conf"
}

# Waits until the pass is under programming voltage (VPP 12.5 V on base+5)
# and some locations have been pulsed.
wait_for_pass() {
  local log=$1 base=$2
  local power
  power=$(printf 'out 0x%X 0xA8' $((16#$base + 5)))
  wait_for_line "$log" "^[0-9]+ $power\$"
  local before
  before=$(wc -l <"$log")
  for _ in $(seq 1 200); do
    (($(wc -l <"$log") > before + 200)) && return 0
    sleep 0.05
  done
  fail "the pass made no progress"
}

batch_case() {
  local sig=$1 status=$2
  local dir="$BUS_WORK/batch-$sig"
  make_card "$dir" 2E0
  (cd "$dir" && exec "$SUPERVISOR" --lock-dir "$BUS_LOCKS" --card card.conf --log bus.log --assume-rawio -- \
    "$BATCH" program --type 27C256 --end 0x3FF --file ../zeros.bin --card port --base 0x2E0) >"$dir/out" 2>&1 &
  local supervisor=$!
  wait_for_pass "$dir/bus.log" 2E0
  kill -s "$sig" "$(traced_program "$supervisor")"
  local ended=0
  wait "$supervisor" || ended=$?
  [[ $ended == "$status" ]] || fail "batch SIG$sig: exit status $ended, not $status: $(cat "$dir/out")"
  expect_bus_safe_end "$dir/bus.log" 2E0 "batch SIG$sig"
  echo "batch SIG$sig: $ended, card reset"
}

console_case() {
  local sig=$1 status=$2
  local dir="$BUS_WORK/console-$sig"
  make_card "$dir" 2A0
  E2E_SOCKET="vk-bus-$$-$RANDOM"
  # A672: base 0x2A0.
  E2E_DIR=$dir E2E_ENV="VELDRASKONIT_CARD=port" BIN=$SUPERVISOR \
    start_console --lock-dir "$BUS_LOCKS" --card card.conf --log bus.log --assume-rawio -- "'$CONSOLE'" A672 L../zeros.bin T27C256
  wait_for "Standardadapter  Speicher:"
  send M-p
  wait_for " Eprom programmieren "
  # Start stays, Ende: the image's last location; Enter starts.
  send Tab Tab 3FF Enter
  wait_for_pass "$dir/bus.log" 2A0
  [[ $(keypad_modes) == "1 1" ]] || fail "console SIG$sig: keypad transmit was not on while running"
  local shell supervisor
  shell=$(tmux -L "$E2E_SOCKET" display -p -t vk '#{pane_pid}')
  supervisor=$(pgrep -P "$shell" -x vk-emulated-bus)
  kill -s "$sig" "$(traced_program "$supervisor")"
  wait_for "[exit $status]"
  expect_bus_safe_end "$dir/bus.log" 2A0 "console SIG$sig"
  [[ $(pane_modes) == "0 0 "* ]] || fail "console SIG$sig: terminal not restored: $(pane_modes)"
  [[ $(keypad_modes) == "0 0" ]] || fail "console SIG$sig: keypad transmit left on: $(keypad_modes)"
  tmux -L "$E2E_SOCKET" kill-server
  echo "console SIG$sig: $status, card reset, terminal restored"
}

for row in "${SIGNALS[@]}"; do
  read -r sig batchStatus consoleStatus <<<"$row"
  batch_case "$sig" "$batchStatus"
  console_case "$sig" "$consoleStatus"
done
