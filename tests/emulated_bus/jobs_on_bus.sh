# The batch program's jobs through the real card's path (port or devport, $2)
# on the emulated bus, each held against the same job on the virtual card
# (VELDRASKONIT_TRACE): the same accesses in the same order with the same
# values read, the same result text and exit code, the same chip contents and
# files written, no wait shorter than the trace prescribes and the same
# electrical breaks (vk-bus-timing). Ranges are small: a trapped access costs
# some 40 us.
source "$(dirname "$0")/bus_lib.sh"
BACKEND=${2:?port or devport}
# Each backend's test on a base of its own, so that both run at once (the
# real card's lock is per base).
BASE=${3:?card base in hex, e.g. 2C0}

# Images: bytes 0x00, 0x11, ... that need pulses on every location.
pattern() { for ((k = 0; k < $1; ++k)); do printf "\\x$(printf %02X $(((k * 0x11 + 0x5A) & 0xFF)))"; done; }
pattern 8 >"$BUS_WORK/a8.bin"
pattern 16 >"$BUS_WORK/a16.bin"
pattern 32 >"$BUS_WORK/a32.bin"

# A fuse map for each GAL kind that sets fuses in several rows: the kind's
# erased map as the virtual card reads it, with rows changed (the edit leaves
# the file's checksums wrong: both runs warn alike).
for kind in GAL16V8 GAL16V8A GAL20V8 GAL20V8A; do
  d="$BUS_WORK/erased-$kind"
  mkdir -p "$d"
  printf 'adapter = gal\nspeed = instant\nsocket1 = %s\n' "$kind" >"$d/card.conf"
  (cd "$d" && "$BATCH" read --type "$kind" --sim card.conf --file erased.jed -q) || fail "reading an erased $kind"
  sed -e '/^L\(0\|32\|64\|256\|2048\|2560\) /s/1111/0110/g' -e '/^C[0-9A-F]*\*/d' -e 's/^\x03.*/\x030000/' \
    "$d/erased.jed" >"$BUS_WORK/$kind.jed"
  cmp -s "$d/erased.jed" "$BUS_WORK/$kind.jed" && fail "the $kind fuse map was not changed"
done

# One job: name, the virtual card's lines (";" between them), the job's
# command line, the exit code expected, and a job run before it on the
# virtual card that prepares the chips (optional).
run_job() {
  local name=$1 card=$2 command=$3 expected=$4 prepare=${5:-}
  local dir="$BUS_WORK/$name"
  # The virtual card's lock lies in its state directory, the real card's elsewhere.
  mkdir -p "$dir/card/state" "$dir/bus"
  { echo "speed = instant"; echo "state = state"; echo "base = 0x$BASE"; tr ';' '\n' <<<"$card"; } >"$dir/card/card.conf"
  cp "$BUS_WORK"/*.bin "$BUS_WORK"/*.jed "$dir/card/"
  if [[ -n "$prepare" ]]; then
    # shellcheck disable=SC2086
    (cd "$dir/card" && "$BATCH" $prepare --sim card.conf --base "0x$BASE" -q) >/dev/null 2>&1 || fail "$name: preparing"
  fi
  cp -a "$dir/card/." "$dir/bus/"
  local simStatus=0 busStatus=0
  # shellcheck disable=SC2086
  (cd "$dir/card" && VELDRASKONIT_TRACE=trace "$BATCH" $command --sim card.conf --base "0x$BASE") \
    >"$dir/card.out" 2>&1 || simStatus=$?
  # shellcheck disable=SC2086
  (cd "$dir/bus" && "$SUPERVISOR" --lock-dir "$BUS_LOCKS" --card card.conf --log ../bus.log --waits ../card/trace --assume-rawio -- \
    "$BATCH" $command --card "$BACKEND" --base "0x$BASE") >"$dir/bus.out" 2>&1 || busStatus=$?
  [[ $simStatus == "$expected" ]] || fail "$name: the virtual card's job ended with $simStatus: $(cat "$dir/card.out")"
  [[ $busStatus == "$expected" ]] || fail "$name: the job on the emulated bus ended with $busStatus: $(cat "$dir/bus.out")"
  diff <(grep -v '^duration:' "$dir/card.out") <(grep -v '^duration:' "$dir/bus.out") >&2 ||
    fail "$name: the results differ"
  # The chips' contents and every file the job wrote.
  diff -r --exclude=trace --exclude='*.lock' "$dir/card" "$dir/bus" >&2 || fail "$name: the chips or files differ"
  [[ $(bus_accesses "$dir/card/trace" | wc -l) -gt 10 ]] || fail "$name: the job made hardly any access"
  "$BUS_TIMING" "$dir/card/trace" "$dir/bus.log" >"$dir/timing" ||
    fail "$name: $(cat "$dir/timing") $(grep -h violation "$dir/bus.log" | head -3)"
  echo "$name: $(cat "$dir/timing")"
}

gang="adapter = gang"
for n in 1 2 3 4 5 6 7 8; do gang+=";socket$n = 27C256"; done
# Every algorithm once: 2716 (1), 2764 (2), 27256 (3), 27512 (4), 27010/27020
# (5) on the standard adapter, 271024 (6) on the 16-bit one, where alone it runs.
run_job alg1-2716 "socket1 = 2716" "program --type 2716 --end 7 --file a8.bin" 0
run_job alg2-2764 "socket1 = 2764" "program --type 2764 --end 7 --file a8.bin" 0
run_job alg3-27C256 "socket1 = 27C256" "program --type 27C256 --end 0x1F --file a32.bin" 0
run_job alg4-27C512 "socket1 = 27C512" "program --type 27C512 --start 0xFFF0 --file a16.bin" 0
# The top of the 27C020: its address bits above 16 on the card.
run_job alg5-27C020 "socket1 = 27C020" "program --type 27C020 --start 0x3FFF0 --file a16.bin" 0
run_job alg6-27C1024 "adapter = 16bit;socket1 = 27C1024" "program --type 27C1024 --end 7 --file a16.bin" 0
run_job read-whole-2716 "socket1 = 2716" "read --type 2716 --file whole.bin" 0 \
  "program --type 2716 --start 0x7F8 --file a8.bin"
run_job gang-program "$gang" "program --type 27C256 --end 0xF --sockets 1,3,6 --file a16.bin" 0
run_job gang-verify "$gang" "verify --type 27C256 --end 0xF --sockets 2,3,8 --file a16.bin" 0 \
  "program --type 27C256 --end 0xF --sockets 2,3,8 --file a16.bin"
run_job low-bytes-16L "socket1 = 27C256" "program --type 27C256 --end 0xF --mode 16L --file a32.bin" 0
run_job high-bytes-16H "socket1 = 27C256" "program --type 27C256 --end 0xF --mode 16H --file a32.bin" 0
for kind in GAL16V8 GAL16V8A GAL20V8 GAL20V8A; do
  run_job "read-$kind" "adapter = gal;socket1 = $kind" "read --type $kind --file read.jed" 0 \
    "program --type $kind --file $kind.jed"
  run_job "verify-$kind" "adapter = gal;socket1 = $kind" "verify --type $kind --file $kind.jed" 0 \
    "program --type $kind --file $kind.jed"
  run_job "program-$kind" "adapter = gal;socket1 = $kind" "program --type $kind --file $kind.jed" 0
done
run_job blank-fails "socket1 = 27C256;fault = socket1 notErased 0x0010 0x7F" "blank --type 27C256 --end 0x1F" 1
run_job verify-fails "socket1 = 27C256" "verify --type 27C256 --end 0x1F --file a32.bin" 1 \
  "program --type 27C256 --end 0xF --file a16.bin"
