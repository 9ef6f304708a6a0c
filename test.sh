#!/usr/bin/env bash
# Builds everything and runs every test: the unit and UI tests, the same tests
# under ASan+UBSan, the end-to-end tests of the real binary in tmux, and a
# 30-second run of every fuzz target on its kept corpus.
set -euo pipefail
cd "$(dirname "$0")"
VK_SETUP_ASAN=1 source scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j "$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -L unit
scripts/fuzz.sh
echo "Alle Tests bestanden."
