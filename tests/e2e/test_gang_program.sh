# The gang adapter with eight 27C256, socket 3 never reached by the pulses:
# programming drops it with its message while the other seven are programmed.
# A 25 V type refuses to start with more than four sockets checked.
source "$(dirname "$0")/lib.sh"

{
  echo "adapter = gang"
  echo "speed = instant"
  echo "state = state"
  for n in 1 2 3 4 5 6 7 8; do echo "socket$n = 27C256"; done
  echo "fault = gangSocketFails 3"
} >"$E2E_WORK/gang.conf"
printf ':10000000000102030405060708090A0B0C0D0E0F78\n:00000001FF\n' >"$E2E_WORK/job.hex"

E2E_ENV="VELDRASKONIT_SIM='$E2E_WORK/gang.conf'" start_console Ljob.hex T27C256
wait_for "Gangadapter      Speicher:"
wait_for "00000   00 01 02 03"
send M-p
wait_for "Eprom programmieren"
wait_for "[X] 8"
send Enter
wait_for "[X] 8    |███████████████████████████████|Eprom fertig programmiert"
screen=$(screen_text)
for n in 1 2 4 5 6 7 8; do
  grep -qF "[X] $n    |███████████████████████████████|Eprom fertig programmiert" <<<"$screen" || fail "socket $n"
done
grep -qF "[X] 3    Eprom:00000=FF Speicher:00000=00 Programmierung fehlerhaft" <<<"$screen" || fail "socket 3"
send Escape
send M-x
wait_for "[exit 0]"

for n in 1 2 4 5 6 7 8; do
  f="$E2E_WORK/state/gang-socket$n-27C256.bin"
  [[ -f "$f" ]] && cmp -s <(head -c 16 "$f") <(printf '\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F') ||
    fail "socket $n not programmed"
done
f="$E2E_WORK/state/gang-socket3-27C256.bin"
if [[ -f "$f" ]]; then
  [[ "$(tr -d '\377' <"$f" | wc -c)" == 0 ]] || fail "socket 3 was programmed"
fi

# 2716 programs at 25 V: with all eight sockets checked not even the blank
# test starts.
# A server of its own for the second console: the first one may still be going away.
tmux -L "$E2E_SOCKET" kill-server
E2E_SOCKET="$E2E_SOCKET-2"
trace="$E2E_WORK/trace-2716"
E2E_ENV="VELDRASKONIT_SIM='$E2E_WORK/gang.conf' VELDRASKONIT_TRACE='$trace'" start_console T2716
wait_for "2716        Intel"
send M-l
wait_for "Eprom Leertest"
send Enter
wait_for "Bei diesem Epromtyp max. 4 Stück"
send Enter
wait_for "[X] 1    |-------------------------------|"
send Escape
send M-x
wait_for "[exit 0]"
# A blank test reads the sockets through the data port (base+1); the refused
# one never did.
[[ -s "$trace" ]] || fail "no trace of the second console"
grep -q '^in 0x281 ' "$trace" && fail "the blank test read a socket: $(grep -c '^in 0x281 ' "$trace") reads of the data port"
true
