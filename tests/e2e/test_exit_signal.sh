# SIGTERM, SIGINT and SIGQUIT in the middle of a programming pass on the virtual card
# (real speed): the card's last writes are the safe state, the terminal is
# given back (alternate screen, mouse and keypad transmit off), and the
# console ends by the signal. The same for a crash signal,
# and for a signal while the console waits for the operator, which it ends the
# ordinary way.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/card_trace.sh"

kill_mid_pass() {
  local sig=$1 status=$2
  local trace="$E2E_WORK/trace-$sig"
  # A contents file of its own per case: each pass starts on an erased chip.
  real_speed_card "$E2E_WORK/card-$sig.conf" 27C256 32768
  E2E_SOCKET="vk-e2e-$$-$RANDOM"
  E2E_ENV="VELDRASKONIT_SIM='$E2E_WORK/card-$sig.conf' VELDRASKONIT_TRACE='$trace'" start_console Lzeros.bin
  wait_for "Standardadapter  Speicher:"
  send M-t
  wait_for " Epromtyp wählen "
  send Down Down Down Down Down Down Down Down Down Enter
  # The type's line below the buffer view, not its row in the closing dialog.
  wait_for "│ 27C256      Intel       32K x 8 CMOS    VPP: 12.5V"
  start_programming_pass "$trace"
  # Well into the pulses.
  wait_for_trace_lines "$trace" 1000
  [[ $(keypad_modes) == "1 1" ]] || fail "SIG$sig: keypad transmit was not on while running: $(keypad_modes)"
  local pid
  pid=$(console_pid)
  local seen
  seen=$(wc -l <"$trace")
  kill -s "$sig" "$pid"
  wait_for "[exit $status]"

  # The supply was on when the signal came.
  [[ "$(head -n "$seen" "$trace" | grep '^out 0x285 ' | tail -1)" == "$PROGRAM_POWER" ]] ||
    fail "SIG$sig: the pass was not under programming voltage when killed"
  expect_safe_end "$trace" 280 "SIG$sig"
  if [[ $sig != SEGV ]]; then
    # A termination signal stops the pass at its next location: the operation
    # resets the card itself, then the console does as it ends.
    local reset="out 0x284 0x00 out 0x282 0x00 out 0x283 0x00 out 0x285 0x00 "
    [[ "$(trace_outs "$trace" | tail -8 | tr '\n' ' ')" == "$reset$reset" ]] ||
      fail "SIG$sig: the pass did not end the ordinary way"
  fi
  [[ $(pane_modes) == "0 0 "* ]] || fail "SIG$sig: terminal not restored: $(pane_modes)"
  [[ $(keypad_modes) == "0 0" ]] || fail "SIG$sig: keypad transmit left on: $(keypad_modes)"
  tmux -L "$E2E_SOCKET" kill-server
}

kill_mid_pass TERM 143
kill_mid_pass INT 130
# No core file from the crash: the tmux server and its panes inherit the limit.
ulimit -c 0
kill_mid_pass QUIT 131
kill_mid_pass SEGV 139

# At rest the signal ends the event loop; the status is still the signal's.
E2E_SOCKET="vk-e2e-$$-$RANDOM"
E2E_ENV="VELDRASKONIT_TRACE='$E2E_WORK/trace-rest'" start_console
wait_for "Standardadapter  Speicher:"
kill -s TERM "$(console_pid)"
wait_for "[exit 143]"
expect_safe_end "$E2E_WORK/trace-rest" 280 "SIGTERM at rest"
[[ $(pane_modes) == "0 0 "* ]] || fail "SIGTERM at rest: terminal not restored: $(pane_modes)"
[[ $(keypad_modes) == "0 0" ]] || fail "SIGTERM at rest: keypad transmit left on: $(keypad_modes)"
