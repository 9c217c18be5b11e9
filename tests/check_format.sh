#!/usr/bin/env bash
# Every C++ source of the tree is laid out as .clang-format says: names the files
# that differ and fails, or passes silently. Usage: check_format.sh ROOT [CLANG_FORMAT]
# The layout is that of the Debian packages' clang-format 14; other versions lay out
# some lines differently, so the default is that one, not the first on the PATH.
set -u
root=$1
format=${2:-/usr/bin/clang-format-14}
cd "$root" || exit 2
mapfile -t files < <(find src tests examples bench tools -path tests/data -prune -o \
  \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) -print | sort)
[ ${#files[@]} -gt 0 ] || { echo "check_format.sh: no sources under $root" >&2; exit 2; }
differing=$("$format" --dry-run "${files[@]}" 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: .*/\1/p' | sort -u)
if [ -n "$differing" ]; then
  echo "Not laid out as .clang-format says (run clang-format -i on them):"
  echo "$differing"
  exit 1
fi
