#!/usr/bin/env bash
# Every C++ source of the tree is laid out as .clang-format says: names the files
# that differ and fails, or passes silently. Usage: check_format.sh ROOT [CLANG_FORMAT]
set -u
root=$1
format=${2:-clang-format}
cd "$root" || exit 2
mapfile -t files < <(find src tests examples bench tools -path tests/data -prune -o \
  \( -name '*.cpp' -o -name '*.h' \) -print | sort)
[ ${#files[@]} -gt 0 ] || { echo "check_format.sh: no sources under $root" >&2; exit 2; }
differing=$("$format" --dry-run "${files[@]}" 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: .*/\1/p' | sort -u)
if [ -n "$differing" ]; then
  echo "Not laid out as .clang-format says (run clang-format -i on them):"
  echo "$differing"
  exit 1
fi
