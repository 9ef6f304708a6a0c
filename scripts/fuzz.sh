#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan+UBSan) in build-fuzz/ and runs
# each for VK_FUZZ_SECONDS seconds (default 30) on its kept corpus in
# tests/fuzz/corpus/<target>/ (the hand-written seeds, the minimised findings
# and what longer runs added). As many targets run at once as there are cores
# (at most VK_FUZZ_JOBS), so the whole takes about
# seconds x targets / cores. New inputs go to a scratch directory, so a run
# leaves the kept corpus as it is; `scripts/fuzz.sh --grow` (with a longer
# VK_FUZZ_SECONDS) afterwards replaces the generated inputs of the kept corpus
# by the smallest set that covers as much as they and the run's inputs did.
# Named files (hand-written seeds, finding-* for minimised findings) stay.
# A finding fails the script and leaves the crashing input in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${VK_FUZZ_SECONDS:-30}
grow=0
[ "${1:-}" = --grow ] && grow=1

if ! command -v clang++ >/dev/null; then
  if [ "$(id -u)" = 0 ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang >/dev/null
  else
    echo "Für die Fuzz-Tests fehlt clang: sudo apt-get install clang" >&2
    exit 1
  fi
fi
major=$(clang++ -dumpversion | cut -d. -f1)
if ! ls "$(clang++ -print-resource-dir)"/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  if [ "$(id -u)" = 0 ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "libclang-rt-$major-dev" >/dev/null
  else
    echo "Für die Fuzz-Tests fehlt libFuzzer: sudo apt-get install libclang-rt-$major-dev" >&2
    exit 1
  fi
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVK_FUZZ=ON -DVK_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target vk_fuzz_targets -j "$(nproc 2>/dev/null || echo 2)"

mkdir -p build-fuzz/findings
cores=$(nproc 2>/dev/null || echo 2)
jobs=${VK_FUZZ_JOBS:-$cores}
((jobs > cores)) && jobs=$cores

# One target: its result line on standard output, the log's tail on a finding.
run_target() {
  local target=$1 name scratch seeds
  name=$(basename "$target")
  scratch=$(mktemp -d)
  seeds="$PWD/tests/fuzz/corpus/$name"
  [ -d "$seeds" ] || seeds=
  # The targets change their working directory, so every path is absolute.
  if ASAN_OPTIONS=detect_leaks=0 "$PWD/$target" -max_total_time="$seconds" -print_final_stats=0 \
       -artifact_prefix="$PWD/build-fuzz/findings/$name-" "$scratch" $seeds >"build-fuzz/$name.log" 2>&1; then
    echo "fuzz $name: $(grep -o 'Done [0-9]* runs' "build-fuzz/$name.log" | tail -1) ohne Befund"
    if ((grow)); then
      local kept="$PWD/tests/fuzz/corpus/$name" merged
      merged=$(mktemp -d)
      mkdir -p "$kept"
      ASAN_OPTIONS=detect_leaks=0 "$PWD/$target" -merge=1 "$merged" "$kept" "$scratch" >>"build-fuzz/$name.log" 2>&1
      find "$kept" -maxdepth 1 -type f -regextype posix-extended -regex '.*/[0-9a-f]{40}' -delete
      find "$merged" -maxdepth 1 -type f -exec cp -n {} "$kept/" \;
      rm -rf "$merged"
    fi
    rm -rf "$scratch"
  else
    rm -rf "$scratch"
    { echo "fuzz $name: BEFUND, siehe build-fuzz/$name.log"; tail -30 "build-fuzz/$name.log"; } >&2
    return 1
  fi
}
export -f run_target
export seconds grow

echo "fuzz: $(ls build-fuzz/tests/fuzz/*_fuzz | wc -l) Ziele je ${seconds} s, $jobs gleichzeitig"
ls build-fuzz/tests/fuzz/*_fuzz | xargs -P "$jobs" -I{} bash -c 'run_target "$1"' _ {}
