#!/usr/bin/env bash
# Checks that every C++ file of the repository is formatted by its .clang-format; with --fix, formats them.
set -euo pipefail
cd "$(dirname "$0")/.."
# Untracked files too (not the ignored ones): a new file is checked before it is added.
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' '*.hpp' '*.cc')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# A log of this run's own: runs side by side (worktrees, CI) must not read each other's.
log=$(mktemp "${TMPDIR:-/tmp}/clang-format-check.XXXXXX")
trap 'rm -f "$log"' EXIT
if ! clang-format --dry-run --Werror "${files[@]}" 2>"$log"; then
  grep -E '^[^ ].*: (error|warning):' "$log" | cut -d: -f1 | sort -u | sed 's/^/  not formatted: /'
  echo "Run scripts/check_format.sh --fix (clang-format $(clang-format --version | grep -o '[0-9][0-9.]*' | head -1))." >&2
  exit 1
fi
echo "format: ${#files[@]} files formatted"
