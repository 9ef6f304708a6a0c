#!/usr/bin/env bash
# Every operation of every chip kind as a whole process: veldraskonit-batch on
# the virtual card at real speed, from exec to exit, beside the waits the
# protocol prescribes for the same job (the sum of the "wait" lines of its
# port trace, taken from one run of the same job on the card's virtual clock,
# which gives the same trace). The limit is wall <= 1.01 x prescribed.
#
# Per kind: blank test of the erased chip (EPROMs), program (program and
# verify) of an image, read (read and its checking pass, written over the file
# of the run before) and verify of the programmed chip. Kinds with 50 ms or 1 ms pulses are programmed over
# their first locations only (PROGRAM_END below), where the pulses dominate
# anyway; the 0.1 ms kinds and the GALs whole, the 27C020 among them.
#
# Usage: bench/operations_whole_process.sh [BUILD_DIR] [RUNS] [FILTER]
#   RUNS runs of each job (default 3); FILTER, a regular expression, picks
#   the jobs by "kind operation" (e.g. '27C020' or 'read').
# Prints one line per job: prescribed waits, median and best wall, their
# ratios; the lines go to stdout, progress to stderr.
set -euo pipefail

BUILD_DIR=$(cd "${1:-build}" && pwd)
RUNS=${2:-3}
FILTER=${3:-.}
BATCH="$BUILD_DIR/veldraskonit-batch"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export XDG_STATE_HOME="$WORK/xdg"
cd "$WORK"

# kind  adapter  type  sockets  program range end ("" = whole chip)
JOBS=(
  "2716 standard 2716 1 0x3F"
  "2732 standard 2732 1 0x3F"
  "2764 standard 27C64 1 0x3FF"
  "27128 standard 27C128 1 0x3FF"
  "27256 standard 27C256 1 0x3FF"
  "27512 standard 27C512 1 0x3FF"
  "27010 standard 27C010 1 "
  "27020 standard 27C020 1 "
  "271024 16bit 27C1024 1 "
  "27256 gang 27C256 8 0x3FF"
  "GAL16V8 gal GAL16V8 1 "
  "GAL20V8 gal GAL20V8 1 "
)

# conf NAME ADAPTER TYPE SOCKETS SPEED: a card configuration whose chips keep
# their contents in NAME-socketN.bin (.gal), shared by both speeds.
conf() {
  local name=$1 adapter=$2 type=$3 sockets=$4 speed=$5 ext=bin
  [ "$adapter" = gal ] && ext=gal
  {
    echo "adapter = $adapter"
    echo "speed = $speed"
    echo "state = state"
    for s in $(seq "$sockets"); do echo "socket$s = $type $name-socket$s.$ext"; done
  } >"$name-$speed.conf"
}

# now_us: the shell's clock in microseconds.
now_us() { echo "${EPOCHREALTIME/./}"; }

# prescribed NAME ARGS...: the sum of the trace's waits in seconds, from a
# run on the virtual clock starting from the same chip contents as the timed
# runs (the contents are saved before and put back after).
prescribed() {
  local name=$1
  shift
  rm -rf state.keep && cp -r state state.keep
  rm -f trace
  local ok=1
  VELDRASKONIT_TRACE="$WORK/trace" "$BATCH" "$@" --sim "$name-instant.conf" >/dev/null 2>&1 || ok=0
  rm -rf state && mv state.keep state
  if [ $ok = 0 ]; then
    echo "$name $*: the job fails on the virtual clock" >&2
    return 1
  fi
  awk '$1 == "wait" { s += $2 } END { printf "%.4f", s / 10000 }' trace
}

# timed LABEL PRESCRIBED SETUP NAME ARGS...: RUNS runs at real speed, each
# after SETUP (a shell command that puts the chip in its starting state).
timed() {
  local label=$1 waits=$2 setup=$3 name=$4
  shift 4
  local walls=() failed=0
  for _ in $(seq "$RUNS"); do
    eval "$setup"
    local start end
    start=$(now_us)
    if ! "$BATCH" "$@" --sim "$name-real.conf" >/dev/null 2>&1; then
      echo "$label: the job failed" >&2
      failed=1
    fi
    end=$(now_us)
    walls+=($((end - start)))
  done
  if [ $failed = 1 ]; then
    printf '%-22s FAILED at real speed (no figure)\n' "$label"
    return
  fi
  printf '%s\n' "${walls[@]}" | sort -n | awk -v label="$label" -v w="$waits" '
    { v[NR] = $1 / 1e6 }
    END {
      m = v[int((NR + 1) / 2)]
      printf "%-22s prescribed %9.4f s  wall median %9.4f s (%.4f)  best %9.4f s (%.4f)  limit 1.01\n",
             label, w, m, m / w, v[1], v[1] / w
    }'
}

for job in "${JOBS[@]}"; do
  read -r kind adapter type sockets end <<<"$job"
  name="$kind-$adapter"
  ext=bin
  [ "$adapter" = gal ] && ext=gal
  conf "$name" "$adapter" "$type" "$sockets" instant
  conf "$name" "$adapter" "$type" "$sockets" real
  mkdir -p state
  erase="rm -f state/$name-socket*.$ext"
  range=()
  [ -n "$end" ] && range=(--end "$end")
  common=(--type "$type")

  # The image: random bytes of the chip (or of the range), or for a GAL the
  # fuse file read from an erased chip.
  if [ "$adapter" = gal ]; then
    eval "$erase"
    "$BATCH" read "${common[@]}" --sim "$name-instant.conf" --file "$name.jed" >/dev/null
    image="$name.jed"
  else
    cells=$(awk -v k="$kind" '$1 == k { print $2 }' <<'SIZES'
2716 2048
2732 4096
2764 8192
27128 16384
27256 32768
27512 65536
27010 131072
27020 262144
271024 131072
SIZES
)
    head -c "$cells" /dev/urandom >"$name.bin"
    image="$name.bin"
  fi
  # A program over the first locations only takes an image of the range's size.
  programImage=$image
  if [ -n "$end" ]; then
    programImage="$name-range.$ext"
    head -c $((end + 1)) "$image" >"$programImage"
  fi

  for op in blank program read verify; do
    [[ "$kind $op" =~ $FILTER ]] || continue
    [ "$adapter" = gal ] && [ "$op" = blank ] && continue  # GALs have no blank test
    echo "$kind ($adapter) $op ..." >&2
    case $op in
      blank)
        eval "$erase"
        waits=$(prescribed "$name" blank "${common[@]}")
        timed "$kind $adapter $op" "$waits" "$erase" "$name" blank "${common[@]}"
        ;;
      program)
        eval "$erase"
        waits=$(prescribed "$name" program "${common[@]}" "${range[@]}" --file "$programImage")
        timed "$kind $adapter $op" "$waits" "$erase" "$name" program "${common[@]}" "${range[@]}" --file "$programImage"
        ;;
      read | verify)
        # A programmed chip: programmed on the virtual clock once.
        eval "$erase"
        "$BATCH" program "${common[@]}" --file "$image" --sim "$name-instant.conf" >/dev/null
        if [ "$op" = read ]; then
          args=(read "${common[@]}" --file "$WORK/out.$ext")
          [ "$adapter" = gal ] && args=(read "${common[@]}" --file "$WORK/out.jed")
        else
          args=(verify "${common[@]}" --file "$image")
        fi
        waits=$(prescribed "$name" "${args[@]}")
        timed "$kind $adapter $op" "$waits" ":" "$name" "${args[@]}"
        ;;
    esac
  done
done
