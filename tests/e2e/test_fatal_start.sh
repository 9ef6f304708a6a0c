# A bad argument or an unknown card backend ends start-up with its message on
# the restored screen and exit status 1; arguments after a bad one are not looked at.
source "$(dirname "$0")/lib.sh"

check_refused() {
  local message=$1; shift
  E2E_SOCKET="vk-e2e-$$-$RANDOM"
  start_console "$@"
  wait_for "[exit 1]"
  # Joined: a long message wraps.
  tmux -L "$E2E_SOCKET" capture-pane -p -J -t vk | grep -qxF "$message" || fail "$* should end with: $message"
  [[ $(pane_modes) == "0 0 "* ]] || fail "terminal not restored after $*"
  tmux -L "$E2E_SOCKET" kill-server
}

check_refused "Basisadressangabe fehlerhaft!" "'A\$2F8'"
check_refused "Parameterübergabe fehlerhaft!" "'A\$2A0' X1"
check_refused "Epromtypangabe fehlerhaft!" "TNOSUCH 'A\$FFFF'"
E2E_ENV="VELDRASKONIT_CARD=bogus" \
  check_refused 'VELDRASKONIT_CARD="bogus" ist unbekannt; erlaubt sind sim, port, devport und none.' T27C256
