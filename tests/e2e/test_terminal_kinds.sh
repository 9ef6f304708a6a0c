# The console on terminals unlike the usual one: without colours (vt100) the
# highlighted menu item shows in reverse; a terminal that cannot address the
# cursor (dumb) gets a one-line message and exit status 1; under a locale
# that is not UTF-8 the frames come in the terminal's own line-drawing set
# and not one byte of UTF-8 reaches the terminal.
source "$(dirname "$0")/lib.sh"

# The row of the screen with attributes (capture-pane -e), as text with the
# escape character written as "E".
attribute_row() { tmux -L "$E2E_SOCKET" capture-pane -p -e -t vk | sed -n "$1p" | tr '\033' 'E'; }

# vt100: the open menu's current item, and the bar item it belongs to, in reverse.
E2E_ENV="TERM=vt100" start_console
wait_for "Standardadapter  Speicher:"
send M-d
wait_for "Laden         F1"
attribute_row 1 | grep -qF "E[7m " || fail "vt100: the open bar item is not in reverse: $(attribute_row 1)"
attribute_row 3 | grep -qE "E\[7m .*aden         F1" || fail "vt100: Laden not highlighted: $(attribute_row 3)"
attribute_row 4 | grep -qF "E[7m" && fail "vt100: Speichern highlighted too: $(attribute_row 4)"
send Down
for _ in $(seq 1 200); do attribute_row 4 | grep -qE "E\[7m .*peichern     F2" && break; sleep 0.05; done
attribute_row 4 | grep -qE "E\[7m .*peichern     F2" || fail "vt100: the highlight did not move: $(attribute_row 4)"
attribute_row 3 | grep -qF "E[7m" && fail "vt100: Laden still highlighted: $(attribute_row 3)"
send Escape
send M-x
wait_for "[exit 0]"
tmux -L "$E2E_SOCKET" kill-server

# dumb: one line saying what is needed, status 1, nothing else drawn; under a
# locale that is not UTF-8 the line comes in plain ASCII.
for locale in C.UTF-8:nötig C:notig; do
  E2E_SOCKET="vk-e2e-$$-$RANDOM"
  E2E_ENV="TERM=dumb LANG=${locale%%:*} LC_ALL=${locale%%:*}" start_console
  wait_for "[exit 1]"
  screen_text | grep -qxF "Terminal ohne Cursorsteuerung (TERM=dumb): ${locale#*:} ist z. B. TERM=xterm-256color." ||
    fail "dumb, $locale: no message saying what is needed"
  [[ $(screen_text | grep -c .) == 2 ]] || fail "dumb, $locale: more than the message and the status"
  tmux -L "$E2E_SOCKET" kill-server
done

# LANG=C: the console starts once the pane's output is recorded.
E2E_SOCKET="vk-e2e-$$-$RANDOM"
output="$E2E_WORK/ascii-terminal.out"
tmux -L "$E2E_SOCKET" -f /dev/null new-session -d -s vk -x 80 -y 25 \
  "cd '$E2E_WORK' && while [ ! -e go ]; do sleep 0.05; done; env TERM=tmux-256color LANG=C LC_ALL=C '$BIN'; echo \"[exit \$?]\"; sleep 30"
tmux -L "$E2E_SOCKET" set -g escape-time 10 >/dev/null
tmux -L "$E2E_SOCKET" pipe-pane -t vk -o "cat >> '$output'"
touch "$E2E_WORK/go"
wait_for "Standardadapter  Speicher:"
send M-e
wait_for "Fullen  HEX/ASCII"
# tmux marks cells of the line-drawing set with SO (^N): the frame's corner
# and lines are "l" and "q" in that set.
tmux -L "$E2E_SOCKET" capture-pane -p -e -t vk | sed -n 2p | grep -qF $'\x0e''lqqqq' ||
  fail "C locale: the frame is not drawn with the line-drawing set: $(attribute_row 2)"
send M-x
wait_for "[exit 0]"
LC_ALL=C grep -qaP '[\x80-\xff]' "$output" && fail "C locale: bytes beyond ASCII were sent to the terminal"
true

# An unknown TERM that holds a title sequence: the message shows it written
# out, and the pane's title stays as it was.
E2E_SOCKET="vk-e2e-$$-$RANDOM"
E2E_ENV='TERM="$(printf "x\033]2;PWN\007")"' start_console
wait_for "[exit 1]"
screen_text | grep -qxF 'Unbekanntes Terminal (TERM=x\e]2;PWN\a): nötig ist z. B. TERM=xterm-256color.' ||
  fail "unknown TERM: the escape sequence is not written out"
[[ $(tmux -L "$E2E_SOCKET" display -p -t vk '#{pane_title}') != PWN ]] || fail "unknown TERM: the message set the pane title"
tmux -L "$E2E_SOCKET" kill-server
true
