# Shared helpers of the emulated-bus tests: the shipped programs run with
# VELDRASKONIT_CARD=port or =devport under vk-emulated-bus, which answers
# their port accesses from the virtual card; README.md here says why nothing
# reaches a real port. Sourced with the build directory as $1; brings the
# end-to-end helpers (tmux, fail, the trace waits) along.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/card_trace.sh"

BUILD_DIR=$(cd "$BUILD_DIR" && pwd)
BATCH="$BUILD_DIR/veldraskonit-batch"
CONSOLE="$BUILD_DIR/veldraskonit"
SUPERVISOR="$BUILD_DIR/tests/vk-emulated-bus"
BUS_TIMING="$BUILD_DIR/tests/vk-bus-timing"
BUS_WORK=$E2E_WORK
# Other users (the privilege test's) must reach their files below it.
chmod 755 "$BUS_WORK"
# Bound over /run/lock for the programs (--lock-dir): the card's lock there is
# the machine's, shared with every other test run and with a real card's user.
BUS_LOCKS="$BUS_WORK/run-lock"
mkdir -p "$BUS_LOCKS"
chmod 1777 "$BUS_LOCKS"

skip() {
  echo "SKIP: $*"
  exit 77
}

# The lines of a trace or an access log that are accesses: "out 0x2C4 0x00".
bus_accesses() { sed -nE 's/^([0-9]+ )?((out|in) 0x[0-9A-F]+ 0x[0-9A-F]+)$/\2/p' "$1"; }

# Fails unless the last accesses in the log are the writes that leave a card
# at base (hex digits, e.g. 2E0) safe: control, address low, address high,
# then supply and programming voltage, all 0.
expect_bus_safe_end() {
  local log=$1 base=$2 what=$3 b=$((16#$2))
  local expected
  expected=$(printf 'out 0x%X 0x00\n' $((b + 4)) $((b + 2)) $((b + 3)) $((b + 5)))
  [[ "$(bus_accesses "$log" | tail -4)" == "$expected" ]] ||
    fail "$what: the card's last accesses are not the safe state: $(bus_accesses "$log" | tail -4 | tr '\n' ';')"
}

# The process id of the program a supervisor runs (its only child).
traced_program() {
  local supervisor=$1 pid
  for _ in $(seq 1 200); do
    pid=$(pgrep -P "$supervisor" | head -1 || true)
    if [[ -n "$pid" ]]; then echo "$pid"; return 0; fi
    sleep 0.05
  done
  fail "the supervisor $supervisor started no program"
}
