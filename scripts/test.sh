#!/usr/bin/env bash
# Sets up, builds and runs every test (screen tests run offscreen), then says how long each took.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
start=$(date +%s)
"$root/scripts/setup.sh" tests
built=$(date +%s)
cd "$root/build"
export QT_QPA_PLATFORM=offscreen
status=0
ctest --output-on-failure -j"$(nproc)" || status=$?
done_at=$(date +%s)
minsec() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }
echo "Set-up and build: $(minsec $((built - start))); tests: $(minsec $((done_at - built)))."
exit $status
