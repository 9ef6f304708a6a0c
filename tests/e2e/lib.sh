# Shared helpers for the end-to-end tests: the real console in its own tmux
# server, driven with send-keys and read with capture-pane.
set -euo pipefail

BUILD_DIR=${1:?build directory}
BIN="$(cd "$BUILD_DIR" && pwd)/veldraskonit"
E2E_SOCKET="vk-e2e-$$-$RANDOM"
E2E_WORK=$(mktemp -d)
export XDG_STATE_HOME="$E2E_WORK/state"

e2e_cleanup() {
  tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
  rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  tmux -L "$E2E_SOCKET" capture-pane -p -t vk >&2 2>/dev/null || true
  exit 1
}

# Starts the console in an 80x25 pane, in E2E_DIR (default E2E_WORK); the rest
# of the arguments go to the console. The pane stays after the console ends so
# that its output can be read.
start_console() {
  tmux -L "$E2E_SOCKET" -f /dev/null new-session -d -s vk -x 80 -y 25 \
    "cd '${E2E_DIR:-$E2E_WORK}' && env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 ${E2E_ENV:-} '$BIN' $*; echo \"[exit \$?]\"; sleep 30"
  tmux -L "$E2E_SOCKET" set -g escape-time 10 >/dev/null
  tmux -L "$E2E_SOCKET" set -g remain-on-exit on >/dev/null
}

screen_text() { tmux -L "$E2E_SOCKET" capture-pane -p -t vk; }

# Waits up to 10 s for a text to appear on the screen.
wait_for() {
  local text=$1 screen
  for _ in $(seq 1 200); do
    screen=$(screen_text) || fail "cannot read the screen while waiting for: $text"
    grep -qF -- "$text" <<<"$screen" && return 0
    sleep 0.05
  done
  fail "did not see: $text"
}

# Waits up to 10 s for a text to leave the screen; a screen that cannot be
# read is no proof that the text has gone.
wait_gone() {
  local screen
  for _ in $(seq 1 200); do
    screen=$(screen_text) || fail "cannot read the screen while waiting for it to lose: $1"
    grep -qF -- "$1" <<<"$screen" || return 0
    sleep 0.05
  done
  fail "still seen: $1"
}

# Waits up to 5 s for a file the console writes to have contents.
wait_file() {
  for _ in $(seq 1 100); do [[ -s "$1" ]] && return 0; sleep 0.05; done
  fail "nothing written to $1"
}

# Fails with a message unless the screen shows a text now.
expect_shown() { screen_text | grep -qF -- "$1" || fail "$2"; }

send() { tmux -L "$E2E_SOCKET" send-keys -t vk "$@"; }

# "alternate mouse cursor" flags of the pane: 0 0 1 once the terminal is restored.
pane_modes() { tmux -L "$E2E_SOCKET" display -p -t vk '#{alternate_on} #{mouse_any_flag} #{cursor_flag}'; }
# Keypad-transmit flags (cursor keys, keypad) of the pane: 1 1 while the
# console runs, 0 0 once the terminal is restored.
keypad_modes() { tmux -L "$E2E_SOCKET" display -p -t vk '#{keypad_cursor_flag} #{keypad_flag}'; }
