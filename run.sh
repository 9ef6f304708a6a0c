#!/usr/bin/env bash
# Builds the console in the checkout (installing missing Debian packages) and
# starts it on the virtual card in the directory run.sh was called from, so
# that the operator's images and type files stay with the operator. Arguments
# are passed to the console.
set -euo pipefail
here=$(pwd)
checkout=$(cd "$(dirname "$0")" && pwd)
cd "$checkout"
source scripts/setup.sh
cd "$here"
exec "$checkout/build/veldraskonit" "$@"
