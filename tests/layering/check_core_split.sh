#!/bin/bash
# The core (every folder of src/ but the console side) includes no console-side
# header and never names the console's record (settings), every folder
# includes only folders below it in the design's order, and the batch program
# holds no framework code.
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

# The core takes its jobs and data as values: nothing outside the console side
# names the console's record (it is defined in settings/console/).
while IFS= read -r file; do
  relative=${file#"$src"/}
  case $relative in
    tv/* | inputs/* | views/* | dialogs/* | shell/* | */console/* | main.cpp) continue ;;
  esac
  if grep -Hn 'settings\.' "$file"; then
    echo "core file $relative names the console's record (settings)" >&2
    failed=1
  fi
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \))

# Lowest first; a console/ sub-folder stands where its folder stands.
order=(chips platform tv sim buffer settings card inputs types eprom files production gal views dialogs shell batch)
declare -A rank
for i in "${!order[@]}"; do rank[${order[$i]}]=$i; done
while IFS= read -r file; do
  relative=${file#"$src"/}
  folder=${relative%%/*}
  [ "$folder" = "$relative" ] && continue # main.cpp ties everything together
  if [ -z "${rank[$folder]+set}" ]; then
    echo "src/$folder has no place in the folder order of this check" >&2
    failed=1
    continue
  fi
  while IFS= read -r included; do
    if [ -z "${rank[$included]+set}" ] || [ "${rank[$included]}" -gt "${rank[$folder]}" ]; then
      echo "$relative includes $included/, which is not below $folder/" >&2
      failed=1
    fi
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([a-z_]+)\/.*/\1/p' "$file" | sort -u)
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
