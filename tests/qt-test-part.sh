#!/usr/bin/env bash
# Runs one part of a QtTest program: usage: qt-test-part.sh PART COUNT PROGRAM
# The program's test functions, in the order -functions lists them, are
# numbered from 0; part PART (0 .. COUNT-1) runs those whose number leaves
# PART when divided by COUNT. So every function, also one added later, runs
# in exactly one part, and ctest can run the parts side by side.
set -euo pipefail
part=$1 count=$2 program=$3
# -functions ends the program at once, before the test's temporary folders
# are removed: the listing gets a temporary folder of its own.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
listing="$(TMPDIR="$scratch" "$program" -functions)"
rm -rf "$scratch"
mapfile -t functions < <(printf '%s\n' "$listing" | sed -n 's/()$//p')
if [ ${#functions[@]} -eq 0 ]; then
  echo "qt-test-part.sh: $program lists no test functions" >&2
  exit 1
fi
chosen=()
for i in "${!functions[@]}"; do
  if (( i % count == part )); then chosen+=("${functions[i]}"); fi
done
if [ ${#chosen[@]} -eq 0 ]; then
  echo "qt-test-part.sh: part $part of $count of $program has no test function" >&2
  exit 1
fi
exec "$program" "${chosen[@]}"
