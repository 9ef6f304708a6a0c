# A result text marked for blinking reaches the terminal with the blink
# attribute and without its mark; the text beside it does not blink.
source "$(dirname "$0")/lib.sh"

printf 'adapter = standard\nsocket1 = 27C256\nfault = socket1 unstable 0x0100\nspeed = instant\n' >"$E2E_WORK/card.conf"
E2E_ENV="VELDRASKONIT_SIM='$E2E_WORK/card.conf'" start_console T27C256
wait_for "27C256      Intel"
send M-a
wait_for " Eprom auslesen "
send Enter
wait_for "Eprom defekt!"
row=$(tmux -L "$E2E_SOCKET" capture-pane -e -p -t vk | grep -F "Eprom defekt!")
[[ $row == *$'\e[5m Eprom defekt!\e['* ]] || fail "not blinking: $(cat -v <<<"$row")"
[[ $row == *'$'* ]] && fail "the blink mark is shown"
[[ $(grep -o $'\e\[5m' <<<"$row" | wc -l) == 1 ]] || fail "more than the result blinks: $(cat -v <<<"$row")"
menu=$(tmux -L "$E2E_SOCKET" capture-pane -e -p -t vk | head -1)
[[ $menu == *$'\e[5m'* ]] && fail "the menu bar blinks"
send Escape
send M-x
wait_for "[exit 0]"
