# A fatal start-up error: the message on the restored screen, and a card the
# console had already set up left safe; one it had not reached is not written.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/card_trace.sh"

printf 'adapter = standard\nspeed = real\n' >"$E2E_WORK/card.conf"
printf 'adapter = standard\nsocket1 = 27C999\n' >"$E2E_WORK/broken.conf"

# base: the card's base in hex when the console had set the card up, "-" when
# it must not have written to it.
check_fatal() {
  local config=$1 message=$2 base=$3; shift 3
  local trace="$E2E_WORK/trace-$RANDOM"
  E2E_SOCKET="vk-e2e-$$-$RANDOM"
  E2E_ENV="VELDRASKONIT_SIM='$E2E_WORK/$config' VELDRASKONIT_TRACE='$trace'" start_console "$@"
  wait_for "[exit 1]"
  # Joined: a message naming a long path wraps.
  tmux -L "$E2E_SOCKET" capture-pane -p -J -t vk | grep -qF -- "$message" || fail "$*: no message $message"
  [[ $(pane_modes) == "0 0 "* ]] || fail "$*: terminal not restored: $(pane_modes)"
  if [[ $base == - ]]; then
    [[ -z "$(trace_outs "$trace" 2>/dev/null)" ]] || fail "$*: the card was written to"
  else
    grep -q '^in ' "$trace" || fail "$*: the adapter was never read"
    expect_safe_end "$trace" "$base" "$*"
  fi
  tmux -L "$E2E_SOCKET" kill-server
}

check_fatal card.conf "Epromtypangabe fehlerhaft!" 280 TNOSUCH
check_fatal card.conf "Parameterübergabe fehlerhaft!" 2A0 "'A\$2A0'" X1
check_fatal card.conf "Basisadressangabe fehlerhaft!" - "'A\$2F8'"
check_fatal broken.conf "broken.conf, Zeile 2" -
