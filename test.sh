#!/usr/bin/env bash
# Builds everything and runs every test: the unit and UI tests, the same tests
# and the end-to-end tests under ASan+UBSan, the end-to-end tests of the real binary in tmux, and a
# 30-second run of every fuzz target on its kept corpus.
set -euo pipefail
cd "$(dirname "$0")"
VK_SETUP_ASAN=1 source scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j "$jobs"
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -L unit
# The end-to-end scripts against the sanitizer build, leak detection on for
# every program they start (a leak or a sanitizer report ends it with an exit
# code the scripts see).
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --test-dir build-asan --output-on-failure -j "$jobs" -L e2e
scripts/fuzz.sh
echo "Alle Tests bestanden."
