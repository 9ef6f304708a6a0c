# Helpers for the exit tests: the console's port trace (VELDRASKONIT_TRACE),
# the console started behind shell commands of the test's choosing, and its
# pid inside its tmux pane. Sourced after lib.sh.

# The writes of a trace, "out 0x284 0x00" each.
trace_outs() { grep '^out ' "$1" || true; }

# Fails unless the trace ends with the writes that leave a card at base (hex
# digits, e.g. 280) safe: control, address low, address high, then the
# voltages, all 0; nothing may touch the card after them.
expect_safe_end() {
  local trace=$1 base=$2 what=$3
  local b=$((16#$base))
  local expected
  expected=$(printf 'out 0x%X 0x00\n' $((b + 4)) $((b + 2)) $((b + 3)) $((b + 5)))
  [[ "$(tail -4 "$trace")" == "$expected" ]] ||
    fail "$what: the card's last accesses are not the safe state: $(tail -4 "$trace" | tr '\n' ';')"
}

# Waits up to 20 s until the file (a trace or an access log) holds a line
# matching the extended regular expression.
wait_for_line() {
  local file=$1 pattern=$2
  for _ in $(seq 1 400); do
    if [[ -f "$file" ]] && grep -qE -- "$pattern" "$file"; then return 0; fi
    sleep 0.05
  done
  fail "$file never showed: $pattern"
}

# Waits up to 20 s until the trace has grown to at least n lines.
wait_for_trace_lines() {
  local trace=$1 n=$2
  for _ in $(seq 1 400); do
    if [[ -f "$trace" ]] && (($(wc -l <"$trace") >= n)); then return 0; fi
    sleep 0.05
  done
  fail "trace stayed below $n lines"
}

# The programming supply of the 27C64 and the 27C256 on base+5 (VPP 12.5 V).
PROGRAM_POWER="out 0x285 0xA8"

# A virtual card at real speed with one erased chip of the kind in its socket,
# written to file, and an image of size zero bytes as zeros.bin, so that every
# bit takes pulses and a programming pass runs far longer than any test.
real_speed_card() {
  local file=$1 kind=$2 size=$3
  printf 'adapter = standard\nspeed = real\nsocket1 = %s\n' "$kind" >"$file"
  head -c "$size" /dev/zero >"$E2E_WORK/zeros.bin"
}

# From the buffer view with the type chosen: "Programmieren", "Start", and
# waits until the trace shows the programming supply switched on.
start_programming_pass() {
  local trace=$1
  send M-p
  wait_for " Eprom programmieren "
  send M-s
  wait_for_line "$trace" "^$PROGRAM_POWER\$"
}

# The pid of the console running in the pane (the pane's shell is its parent).
console_pid() {
  local shell pid
  shell=$(tmux -L "$E2E_SOCKET" display -p -t vk '#{pane_pid}')
  for _ in $(seq 1 100); do
    pid=$(pgrep -P "$shell" -x veldraskonit || true)
    if [[ -n "$pid" ]]; then echo "$pid"; return 0; fi
    sleep 0.05
  done
  fail "no console process under the pane"
}

# True while the process runs; a zombie nobody has reaped yet counts as ended.
process_running() {
  local state
  state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
  [[ -n "$state" && "$state" != Z ]]
}

# Waits up to 10 s for the process to end; fails with the message when it does not.
wait_process_gone() {
  for _ in $(seq 1 200); do process_running "$1" || return 0; sleep 0.05; done
  fail "$2"
}

# Like start_console, with shell commands (limits, traps) run in the pane
# before the console; its status goes to $E2E_WORK/status too, for when the
# pane is gone.
start_console_after() {
  local prefix=$1; shift
  rm -f "$E2E_WORK/status"
  tmux -L "$E2E_SOCKET" -f /dev/null new-session -d -s vk -x 80 -y 25 \
    "$prefix cd '$E2E_WORK' && env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 ${E2E_ENV:-} '$BIN' $*; s=\$?; echo \$s >'$E2E_WORK/status'; echo \"[exit \$s]\"; sleep 30"
  tmux -L "$E2E_SOCKET" set -g escape-time 10 >/dev/null
  tmux -L "$E2E_SOCKET" set -g remain-on-exit on >/dev/null
}
