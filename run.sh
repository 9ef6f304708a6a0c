#!/usr/bin/env bash
# Builds the console (installing missing Debian packages) and starts it on the
# virtual card. Arguments are passed to the console.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
exec build/veldraskonit "$@"
