# The terminal goes away in the middle of a programming pass: the card's last
# writes are the safe state and the console ends, both when the hang-up signal
# reaches it and when its parent keeps the signal from it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/card_trace.sh"

CONSOLE=""
PANE_SHELL=""

# Neither a console left behind by a failing case nor a pane's shell that
# ignores the hang-up may outlive the test.
trap 'for p in $CONSOLE $PANE_SHELL; do kill -KILL "$p" 2>/dev/null; done; e2e_cleanup' EXIT

# prefix runs in the pane's shell before the console.
hang_up_mid_pass() {
  local name=$1 prefix=$2
  local trace="$E2E_WORK/trace-$name"
  # A 27C64: the pass looks at the operator's input every 256 locations, and a
  # lost terminal is seen there.
  real_speed_card "$E2E_WORK/$name.conf" 27C64 8192
  E2E_SOCKET="vk-e2e-$$-$RANDOM"
  E2E_ENV="VELDRASKONIT_SIM='$E2E_WORK/$name.conf' VELDRASKONIT_TRACE='$trace'" start_console_after "$prefix" Lzeros.bin T27C64
  wait_for "│ 27C64       Intel       8K x 8 CMOS     VPP: 12.5V"
  start_programming_pass "$trace"
  wait_for_trace_lines "$trace" 1000
  CONSOLE=$(console_pid)
  PANE_SHELL=$(tmux -L "$E2E_SOCKET" display -p -t vk '#{pane_pid}')
  local seen
  seen=$(wc -l <"$trace")
  tmux -L "$E2E_SOCKET" kill-server
  wait_process_gone "$CONSOLE" "$name: the console outlived its terminal"
  CONSOLE=""
  [[ "$(head -n "$seen" "$trace" | grep '^out 0x285 ' | tail -1)" == "$PROGRAM_POWER" ]] ||
    fail "$name: the pass was not under programming voltage when the terminal went"
  expect_safe_end "$trace" 280 "$name"
}

# The pane's shell dies of the hang-up, and the kernel passes it on.
hang_up_mid_pass passed ""
# A parent that ignores the hang-up and waits: the console notices the dead
# terminal itself and ends as by SIGHUP.
hang_up_mid_pass kept "trap '' HUP;"
wait_file "$E2E_WORK/status"
[[ "$(cat "$E2E_WORK/status" 2>/dev/null)" == 129 ]] || fail "kept: status $(cat "$E2E_WORK/status" 2>/dev/null)"
