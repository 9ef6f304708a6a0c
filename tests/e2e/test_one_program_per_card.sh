# One program per card: while a console or a batch job drives the virtual
# card, a second console ends its start and a second batch job ends with exit
# 3, both naming the first one's process; --wait waits for the card instead.
source "$(dirname "$0")/lib.sh"
BATCH="$(cd "$BUILD_DIR" && pwd)/veldraskonit-batch"

cat >"$E2E_WORK/card.conf" <<'CONF'
adapter = standard
speed = instant
state = state
socket1 = 27C256 chip.bin
CONF
LOCK="$E2E_WORK/state/card.lock"

# The holder's id as its lock file says, once it has taken the lock.
holder_of_lock() {
  for _ in $(seq 1 100); do
    [[ -s "$LOCK" ]] && { tr -d '\n' <"$LOCK"; return 0; }
    sleep 0.05
  done
  fail "no process took the card's lock"
}

E2E_ENV="VELDRASKONIT_SIM='$E2E_WORK/card.conf'" start_console
wait_for "Datei"
console=$(holder_of_lock)
[[ "$(ps -o comm= -p "$console")" == veldraskonit* ]] || fail "the lock names $console, not the console"

# A second console in another window ends its start with the holder's id.
tmux -L "$E2E_SOCKET" new-window -d -t vk -n second \
  "cd '$E2E_WORK' && env TERM=tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 VELDRASKONIT_SIM='$E2E_WORK/card.conf' '$BIN'; echo \"[exit \$?]\"; sleep 30"
second=""
for _ in $(seq 1 200); do
  second=$(tmux -L "$E2E_SOCKET" capture-pane -p -t vk:second)
  grep -qF "[exit" <<<"$second" && break
  sleep 0.05
done
grep -qF "Die Programmierkarte wird schon von Prozess $console benutzt!" <<<"$second" ||
  fail "second console said: $second"

# A batch job on the same card: exit 3 and the same information.
set +e
out=$(cd "$E2E_WORK" && "$BATCH" blank --type 27C256 --sim card.conf 2>&1)
status=$?
set -e
[ "$status" = 3 ] || fail "second batch job ended with $status: $out"
grep -qF "Prozess $console" <<<"$out" || fail "second batch job said: $out"

# With --wait it takes the card once the console has ended.
(cd "$E2E_WORK" && "$BATCH" blank --type 27C256 --sim card.conf --wait >waited.out 2>&1; echo $? >waited.status) &
waiter=$!
sleep 0.3
[ ! -s "$E2E_WORK/waited.status" ] || fail "the waiting job did not wait: $(cat "$E2E_WORK/waited.out")"
send M-x
wait_for "[exit 0]"
wait "$waiter"
[ "$(cat "$E2E_WORK/waited.status")" = 0 ] || fail "the waiting job: $(cat "$E2E_WORK/waited.out")"
grep -qF "socket 1: passed" "$E2E_WORK/waited.out" || fail "the waiting job said: $(cat "$E2E_WORK/waited.out")"
grep -qF "waiting for the card, which process $console drives" "$E2E_WORK/waited.out" ||
  fail "the waiting job did not say what it waited for: $(cat "$E2E_WORK/waited.out")"

# Two batch jobs at once: a programming pass at real speed holds the card.
sed -i 's/speed = instant/speed = real/' "$E2E_WORK/card.conf"
head -c 32768 /dev/zero >"$E2E_WORK/zeros.bin"
: >"$LOCK"
(cd "$E2E_WORK" && exec "$BATCH" program --type 27C256 --sim card.conf --file zeros.bin >first.out 2>&1) &
first=$!
[ "$(holder_of_lock)" = "$first" ] || fail "the lock does not name the first job $first"
set +e
out=$(cd "$E2E_WORK" && "$BATCH" blank --type 27C256 --sim card.conf 2>&1)
status=$?
set -e
kill -TERM "$first"
wait "$first" || true
[ "$status" = 3 ] || fail "the job beside a running one ended with $status: $out"
grep -qF "Prozess $first" <<<"$out" || fail "the job beside a running one said: $out"

# A job that waits ends at once when it is interrupted, as any job does.
: >"$LOCK"
(cd "$E2E_WORK" && exec "$BATCH" program --type 27C256 --sim card.conf --file zeros.bin >first.out 2>&1) &
first=$!
[ "$(holder_of_lock)" = "$first" ] || fail "the lock does not name the job $first"
(cd "$E2E_WORK" && exec "$BATCH" blank --type 27C256 --sim card.conf --wait >interrupted.out 2>&1) &
waiter=$!
for _ in $(seq 1 100); do grep -qF "waiting for the card" "$E2E_WORK/interrupted.out" && break; sleep 0.05; done
kill -INT "$waiter"
set +e
wait "$waiter"
status=$?
set -e
kill -TERM "$first"
wait "$first" || true
[ "$status" = 130 ] || fail "the interrupted waiter ended with $status: $(cat "$E2E_WORK/interrupted.out")"
