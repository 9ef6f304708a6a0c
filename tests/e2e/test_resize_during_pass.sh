# A terminal made too small and grown back to 80 x 25 in the middle of a
# programming pass at real speed: the notice shows at once, and then the
# whole screen comes back while the pass goes on, not only at the pass's next
# progress step (the abort poll, which the trace shows as its 10 ms settle).
# What goes to the card is the ordinary pass throughout.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/card_trace.sh"

resize() { tmux -L "$E2E_SOCKET" resize-window -t vk -x "$1" -y "$2"; }
# The settle after each abort poll that did not abort.
poll_settles() { grep -c '^wait 100$' "$trace" || true; }

# 256 KB of zeros on a 27C020: a progress step lasts far longer than the test.
real_speed_card "$E2E_WORK/card.conf" 27C020 262144
PROGRAM_POWER="out 0x285 0xCC"  # the 27C020's programming supply
trace="$E2E_WORK/trace"
E2E_ENV="VELDRASKONIT_SIM='$E2E_WORK/card.conf' VELDRASKONIT_TRACE='$trace'" start_console Lzeros.bin T27C020
wait_for "│ 27C020      Intel       256K x 8 CMOS"
start_programming_pass "$trace"
wait_for_trace_lines "$trace" 1000

resize 79 25
wait_for "Fenster zu klein:"
settles=$(poll_settles)
resize 80 25
wait_for " Eprom programmieren "
wait_for "Standardadapter  Speicher:"
screen=$(screen_text)
grep -qF "Fenster zu klein" <<<"$screen" && fail "notice left on the screen"
head -1 <<<"$screen" | grep -qE "^  ≡  Datei .*SIMULATION *$" || fail "menu bar not drawn again"
grep -qF "│ 27C020      Intel       256K x 8 CMOS" <<<"$screen" || fail "the buffer view's type line not drawn again"
[[ $(poll_settles) == "$settles" ]] || fail "the screen came back only with the next abort poll"
last_supply() { trace_outs "$trace" | grep '^out 0x285 ' | tail -1; }
[[ "$(last_supply)" == "$PROGRAM_POWER" ]] ||
  fail "the pass did not go on under programming voltage"

send Escape  # aborts the pass, which switches the supply off
for _ in $(seq 1 200); do [[ "$(last_supply)" == "out 0x285 0x00" ]] && break; sleep 0.05; done
[[ "$(last_supply)" == "out 0x285 0x00" ]] || fail "Esc did not end the pass"
send Escape
send M-x
wait_for "[exit 0]"
expect_safe_end "$trace" 280 "after the pass"
