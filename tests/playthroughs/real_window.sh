#!/usr/bin/env bash
# usage: real_window.sh KEL
# Starts the real program in a window of a virtual display. A second copy must refuse to run, and a request to
# close must end the first one with 0.
set -euo pipefail
kel=$1

if [[ -z ${KEL_VIRTUAL_DISPLAY:-} ]]; then
    KEL_VIRTUAL_DISPLAY=1 SDL_VIDEODRIVER=x11 exec xvfb-run --auto-servernum --server-args='-screen 0 800x800x24' "$0" "$kel"
fi

data=$(mktemp -d)
# The desktop bus library, which a real window loads, never frees one table of its own.
echo 'leak:libdbus-1.so' >"$data/known_leaks"
export LSAN_OPTIONS="suppressions=$data/known_leaks"

"$kel" --data "$data" 2>"$data/errors" &
game=$!
trap 'kill "$game" 2>/dev/null || true; cat "$data/errors" >&2; rm -rf "$data"' EXIT

# The settings are first written at the end of the first frame.
for _ in $(seq 600); do
    grep -rqs hudInputMode "$data" && break
    kill -0 "$game"
    sleep 0.1
done
grep -rqs hudInputMode "$data"

if refusal=$("$kel" --data "$data" 2>&1); then
    echo "A second copy ran on the same data." >&2
    exit 1
fi
grep 'cannot start' <<<"$refusal"

# The window library turns this signal into the event that the close button sends.
kill -TERM "$game"
wait "$game"
! grep -E '^(error|exception):' "$data/errors"
