# The console programs a 27C256 through the real card's paths (port and
# devport, on the emulated bus) in tmux: the status line names the adapter as on the virtual
# card and shows no SIMULATION marker, the job ends as it does there, and the
# bus sees the virtual card's accesses with no wait cut short.
source "$(dirname "$0")/bus_lib.sh"

printf ':10000000000102030405060708090A0B0C0D0E0F78\n:10001000C3C3C3C3C3C3C3C3C3C3C3C3C3C3C3C3B0\n:00000001FF\n' \
  >"$BUS_WORK/job.hex"

# Programs the first 32 locations from job.hex, in dir, with the console
# started as "$@" (the pane's command before the console's own arguments).
program_job() {
  local dir=$1 what=$2
  shift 2
  mkdir -p "$dir"
  printf 'adapter = standard\nspeed = instant\nstate = state\nbase = 0x2B0\nsocket1 = 27C256 chip.bin\n' >"$dir/card.conf"
  E2E_SOCKET="vk-bus-$$-$RANDOM"
  # A688: base 0x2B0 (given before the type, which ends the card options).
  E2E_DIR=$dir "$@" A688 L../job.hex T27C256
  wait_for "Standardadapter  Speicher:"
  wait_for "00000   00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"
  if [[ $what == bus ]] && screen_text | grep -F "SIMULATION" >/dev/null; then
    fail "the real card's path shows the SIMULATION marker"
  fi
  send M-p
  wait_for "Eprom programmieren"
  # Start stays, Ende: the last of the 32 locations.
  send Tab Tab 1F Enter
  wait_for "Eprom fertig programmiert"
  screen_text >"$dir/screen"
  send Escape
  send M-x
  wait_for "[exit 0]"
  tmux -L "$E2E_SOCKET" kill-server
}

card="$BUS_WORK/card"
E2E_ENV="VELDRASKONIT_SIM=card.conf VELDRASKONIT_TRACE=trace" program_job "$card" card start_console
grep -qF "SIMULATION" "$card/screen" || fail "the virtual card's console shows no SIMULATION marker (the test's premise)"
for backend in port devport; do
  bus="$BUS_WORK/$backend"
  E2E_ENV="VELDRASKONIT_CARD=$backend" BIN=$SUPERVISOR program_job "$bus" bus \
    start_console --lock-dir "$BUS_LOCKS" --card card.conf --log bus.log --waits ../card/trace --assume-rawio -- "'$CONSOLE'"
  cmp -s "$card/state/chip.bin" "$bus/state/chip.bin" || fail "$backend: the chips differ after the job"
  "$BUS_TIMING" "$card/trace" "$bus/bus.log" >"$bus/timing" || fail "$backend: $(cat "$bus/timing")"
  echo "console job on $backend: $(cat "$bus/timing")"
done
