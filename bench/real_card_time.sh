#!/usr/bin/env bash
# What an owner of the real card will see: for each operation of a 27C256 and
# a 27C020, the time the card itself takes (the waits the protocol prescribes
# plus one ISA access time of 1 us per access, both counted in the virtual
# card's trace of the whole job), and what the program's own work between two
# accesses adds, measured on the emulated bus (VELDRASKONIT_CARD=port under
# tests' vk-emulated-bus) over the chip's first locations: the median of the
# intervals between two accesses with no wait between them, less the
# supervisor's measured round trip.
#
# Usage: bench/real_card_time.sh [BUILD_DIR]  (x86-64; the tests' tools built)
# Prints one line per operation.
set -euo pipefail

BUILD_DIR=$(cd "${1:-build}" && pwd)
BATCH="$BUILD_DIR/veldraskonit-batch"
SUPERVISOR="$BUILD_DIR/tests/vk-emulated-bus"
BUS_TIMING="$BUILD_DIR/tests/vk-bus-timing"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export XDG_STATE_HOME="$WORK/xdg"
mkdir -p "$WORK/locks"
cd "$WORK"

# The locations the emulated bus runs over (a trapped access costs ~40 us).
MEASURED_END=0x3FF
MEASURED_PROGRAM_END=0x3F

# The card, erased (fresh) or holding the image (programmed), as dir/card.conf.
card() {
  local dir=$1 kind=$2 state=$3 size=$4
  rm -rf "$dir"
  mkdir -p "$dir"
  printf 'speed = instant\nstate = state\nsocket1 = %s\n' "$kind" >"$dir/card.conf"
  head -c "$size" /dev/zero | tr '\0' '\132' >"$dir/image.bin"
  if [[ $state == programmed ]]; then
    (cd "$dir" && "$BATCH" program --type "$kind" --file image.bin --sim card.conf -q >/dev/null)
  fi
}

# Waits (us) and accesses of a trace.
trace_figures() { awk '$1 == "wait" { w += $2 * 100 } $1 == "out" || $1 == "in" { n++ } END { print w, n }' "$1"; }

printf '%-8s %-8s %10s %10s %12s %16s %14s\n' kind op accesses "waits s" "card s" "program us/acc" "owner sees s"
for kind_size in 27C256:32768 27C020:262144; do
  kind=${kind_size%%:*}
  size=${kind_size##*:}
  for op in blank read verify program; do
    state=programmed
    [[ $op == blank || $op == program ]] && state=fresh
    args=()
    [[ $op == read ]] && args=(--file read.bin)
    [[ $op == verify || $op == program ]] && args=(--file image.bin)
    # The whole job on the virtual card, for its trace.
    card whole "$kind" "$state" "$size"
    (cd whole && VELDRASKONIT_TRACE=trace "$BATCH" "$op" --type "$kind" "${args[@]}" --sim card.conf -q >/dev/null) || true
    read -r waits accesses < <(trace_figures whole/trace)
    # The first locations on the emulated bus, against their own trace.
    end=$MEASURED_END
    [[ $op == program ]] && end=$MEASURED_PROGRAM_END
    card part "$kind" "$state" "$size"
    head -c $((end + 1)) part/image.bin >part/first.bin
    part_args=("${args[@]}")
    [[ $op == verify || $op == program ]] && part_args=(--file first.bin)
    rm -rf bus
    cp -a part bus
    (cd part && VELDRASKONIT_TRACE=trace "$BATCH" "$op" --type "$kind" "${part_args[@]}" --end "$end" \
      --sim card.conf -q >/dev/null) || true
    (cd bus && "$SUPERVISOR" --lock-dir "$WORK/locks" --card card.conf --log bus.log --waits ../part/trace \
      --assume-rawio -- "$BATCH" "$op" --type "$kind" "${part_args[@]}" --end "$end" --card port -q >/dev/null) || true
    figures=$("$BUS_TIMING" part/trace bus/bus.log) || { echo "$kind $op: $figures" >&2; exit 1; }
    overhead=$(sed -E 's/.*overhead_us=(-?[0-9.]+).*/\1/' <<<"$figures")
    awk -v k="$kind" -v op="$op" -v n="$accesses" -v w="$waits" -v o="$overhead" 'BEGIN {
      card = (w + n * 1) / 1e6
      extra = (o > 0 ? o : 0) * n / 1e6
      printf "%-8s %-8s %10d %10.2f %12.2f %16.2f %14.2f\n", k, op, n, w / 1e6, card, o, card + extra }'
  done
done
