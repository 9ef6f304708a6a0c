#!/bin/bash
# The core (every folder of src/ but the console side) includes no console-side
# header, and the batch program holds no framework code.
# Usage: check_core_split.sh SRC_DIR BATCH_BINARY
set -u
src=$1
batch=$2
failed=0

console_header='^[[:space:]]*#[[:space:]]*include[[:space:]]*"((tv|inputs|views|dialogs|shell)/|[a-z_]+/console/)'
while IFS= read -r file; do
  relative=${file#"$src"/}
  case $relative in
    tv/* | inputs/* | views/* | dialogs/* | shell/* | */console/* | main.cpp) continue ;;
  esac
  if grep -HnE "$console_header" "$file"; then
    echo "core file $relative includes a console-side header" >&2
    failed=1
  fi
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \))

if ! symbols=$(nm -C "$batch"); then
  echo "cannot list the symbols of $batch" >&2
  exit 1
fi
framework=$(grep -c 'vk::tv::' <<<"$symbols")
if [ "$framework" -ne 0 ]; then
  echo "$batch holds $framework vk::tv:: symbols" >&2
  failed=1
fi
exit $failed
