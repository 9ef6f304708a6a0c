# Ctrl-Z in the middle of a programming pass, from a shell with job control:
# the console is not stopped with the card under programming voltage; the
# pass goes on.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/card_trace.sh"

real_speed_card "$E2E_WORK/card.conf" 27C64 8192
trace="$E2E_WORK/trace"
CONSOLE=""
# A stopped console must not outlive the test.
trap '[[ -n "$CONSOLE" ]] && kill -KILL "$CONSOLE" 2>/dev/null; e2e_cleanup' EXIT

# exec: the interactive bash is the pane's process itself, whether the
# user's shell that runs the command forks for it (dash) or not.
tmux -L "$E2E_SOCKET" -f /dev/null new-session -d -s vk -x 80 -y 25 "exec env PS1='vk-prompt\$ ' bash --norc --noprofile -i"
tmux -L "$E2E_SOCKET" set -g escape-time 10 >/dev/null
wait_for "vk-prompt\$"
send "cd '$E2E_WORK' && TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 VELDRASKONIT_SIM='$E2E_WORK/card.conf' VELDRASKONIT_TRACE='$trace' '$BIN' Lzeros.bin T27C64" Enter
wait_for "│ 27C64       Intel       8K x 8 CMOS     VPP: 12.5V"
CONSOLE=$(console_pid)
start_programming_pass "$trace"
send C-z
# A stopped console writes nothing more.
wait_for_trace_lines "$trace" $(($(wc -l <"$trace") + 2000))
[[ $(awk '{print $3}' "/proc/$CONSOLE/stat") != T ]] || fail "the console was stopped"
screen_text | grep -q "Stopped" && fail "the shell took the console as stopped"
send Escape
wait_for "Abbruch!"
send Escape M-x
wait_process_gone "$CONSOLE" "the console did not end"
CONSOLE=""
expect_safe_end "$trace" 280 "after the pass"
