# SIGTERM in the middle of a GAL programming pass on the virtual GAL adapter
# (real speed): the pass does not stop between rows, so the console ends by
# the emergency exit a moment later; the card's last writes are still the
# safe state and the terminal is given back.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/card_trace.sh"

printf 'adapter = gal\nsocket1 = GAL16V8\nspeed = real\nstate = state\n' >"$E2E_WORK/gal.conf"
printf '\002\r\nQF2194*QP20*F0*\r\nL00000 10101010101010101010101010101010*\r\n' >"$E2E_WORK/test.jed"
trace="$E2E_WORK/trace"

E2E_ENV="VELDRASKONIT_SIM='$E2E_WORK/gal.conf' VELDRASKONIT_TRACE='$trace'" start_console
wait_for "GAL-Adapter      Speicher:"
send F1
wait_for "test.jed"
send test.jed Enter
wait_for "     0    ──┼■┼■──┼■┼■"
wait_for "GAL16V8     Lattice"
send M-p
wait_for "GAL programmieren"
seen=$(wc -l <"$trace")
send Enter
# Well into the erase and the row writes, which take a few seconds.
wait_for_trace_lines "$trace" $((seen + 2000))
kill -s TERM "$(console_pid)"
wait_for "[exit 143]"
# Program and verify take about 27000 trace lines: the console ended inside.
(($(wc -l <"$trace") - seen < 20000)) || fail "the pass ran to its end before the console ended"
expect_safe_end "$trace" 280 "SIGTERM during the GAL pass"
[[ $(pane_modes) == "0 0 "* ]] || fail "terminal not restored: $(pane_modes)"
