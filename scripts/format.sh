#!/usr/bin/env bash
# Formats every C++ source with the house's .clang-format; with --check, only
# reports the files that differ and fails if there are any.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ "${1:-}" == "--check" ]]; then
  if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/wildscope-format.$$; then
    grep -o '^[^:]*:[0-9]*' /tmp/wildscope-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
    rm -f /tmp/wildscope-format.$$
    echo "run scripts/format.sh to format them"
    exit 1
  fi
  rm -f /tmp/wildscope-format.$$
else
  clang-format -i "${files[@]}"
fi
