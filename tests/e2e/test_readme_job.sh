# The README's first job as it is written, keys and all, through run.sh in a
# checkout: the sample image loaded by "Daten laden", 27C256 chosen with the
# arrow keys, programmed and verified at speed = instant. run.sh runs the
# console in the directory it is called from; nothing is written into the
# checkout. The checkout is a copy whose scripts/setup.sh builds nothing and
# whose build/ is the one under test.
source "$(dirname "$0")/lib.sh"

SRC=$(cd "$(dirname "$0")/../.." && pwd)
checkout="$E2E_WORK/checkout"
mkdir -p "$checkout/scripts" "$checkout/build" "$checkout/examples/virtual-card" "$E2E_WORK/operator"
cp "$SRC/run.sh" "$checkout/"
cp "$SRC/examples/rom.hex" "$checkout/examples/"
cp "$SRC/examples/virtual-card/instant.conf" "$checkout/examples/virtual-card/"
: >"$checkout/scripts/setup.sh"
ln -s "$BIN" "$checkout/build/veldraskonit"
listing() { (cd "$checkout" && find . | sort); }
before=$(listing)

# The one-line way of the README, in the checkout.
BIN=./run.sh E2E_DIR="$checkout" E2E_ENV="VELDRASKONIT_SIM=examples/virtual-card/instant.conf" start_console
wait_for "Standardadapter  Speicher:"
send F1
wait_for "Daten laden"
wait_for " $checkout/*.*"
send examples/rom.hex Enter
wait_for "00000   56 45 4C 44 52 41 53 4B 4F 4E 49 54 20 20 20 20   VELDRASKONIT"
wait_for " Datei: $checkout/examples/rom.hex"
send M-t
wait_for " Epromtyp wählen "
send Down Down Down Down Down Down Down Down Down Enter
wait_for "│ 27C256      Intel       32K x 8 CMOS    VPP: 12.5V"
send M-p
wait_for "Eprom programmieren"
screen_text | grep -qF "00000" || fail "no Eprom Start 00000"
screen_text | grep -qF "07FFF" || fail "not the whole chip"
send Enter
wait_for "Eprom fertig programmiert"
send Escape
wait_gone "Eprom programmieren"
send M-v
wait_for "Eprom vergleichen"
send Enter
wait_for "O.K."
send Escape
wait_gone "Eprom vergleichen"
send M-x
wait_for "[exit 0]"
chip="$XDG_STATE_HOME/veldraskonit/instant-socket1-27C256.bin"
[[ -f $chip ]] || fail "the chip was not kept"
[[ "$(head -c 12 "$chip")" == VELDRASKONIT ]] || fail "chip holds: $(head -c 16 "$chip" | od -An -c)"
[[ $(listing) == "$before" ]] || fail "the job wrote into the checkout: $(diff <(echo "$before") <(listing))"
tmux -L "$E2E_SOCKET" kill-server

# From another directory: the console works there, with the checkout's build.
E2E_SOCKET="vk-e2e-$$-$RANDOM"
BIN="$checkout/run.sh" E2E_DIR="$E2E_WORK/operator" start_console
wait_for "Standardadapter  Speicher:"
send F1
wait_for "Daten laden"
wait_for " $E2E_WORK/operator/*.*"
send Escape
send M-x
wait_for "[exit 0]"
