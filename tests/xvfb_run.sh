#!/usr/bin/env bash
# Runs a command under an X server of its own. Xvfb picks a free display number
# itself (-displayfd), so several runs can go side by side without racing for one.
set -u
numfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 1 200); do
  [ -s "$numfile" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
display=$(tr -d '[:space:]' <"$numfile")
rm -f "$numfile"
if [ -z "$display" ]; then
  echo "xvfb_run.sh: Xvfb did not start" >&2
  kill "$xvfb" 2>/dev/null
  exit 1
fi
DISPLAY=":$display" "$@"
code=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
exit $code
