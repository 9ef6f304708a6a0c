#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan+UBSan) in build-fuzz/ and runs
# each for VK_FUZZ_SECONDS seconds (default 10) from its seeds in
# tests/fuzz/corpus/<target>/. New inputs go to a scratch directory, so the
# seed corpus only changes by hand. A finding fails the script and leaves the
# crashing input in build-fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${VK_FUZZ_SECONDS:-10}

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
status=0
for target in build-fuzz/tests/fuzz/*_fuzz; do
  name=$(basename "$target")
  scratch=$(mktemp -d)
  seeds="$PWD/tests/fuzz/corpus/$name"
  [ -d "$seeds" ] || seeds=
  # The targets change their working directory, so every path is absolute.
  if ASAN_OPTIONS=detect_leaks=0 "$PWD/$target" -max_total_time="$seconds" -print_final_stats=0 \
       -artifact_prefix="$PWD/build-fuzz/findings/$name-" "$scratch" $seeds >"build-fuzz/$name.log" 2>&1; then
    echo "fuzz $name: $(grep -o 'Done [0-9]* runs' "build-fuzz/$name.log" | tail -1) ohne Befund"
  else
    echo "fuzz $name: BEFUND, siehe build-fuzz/$name.log" >&2
    tail -30 "build-fuzz/$name.log" >&2
    status=1
  fi
  rm -rf "$scratch"
done
exit $status
