#!/usr/bin/env bash
# Sets up, builds and runs every test (screen tests run offscreen, those that need a window manager on a
# virtual display of their own), then says how long each took.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
start=$(date +%s)
"$root/scripts/setup.sh" tests
status=0
# The build compiles sources in batches, where two files' private helpers of one name clash or, worse,
# overload each other silently. (After the set-up, which installs python3 where it is missing.)
# The check's own failure status must not end the script before its names are shown.
clashes_status=0
clashes=$(python3 "$root/scripts/unity-clashes.py" "$root/src" "$root/tools" "$root/tests") || clashes_status=$?
[ "$clashes_status" -eq 0 ] || [ -n "$clashes" ] || clashes="(the check failed with status $clashes_status)"
if [ -n "$clashes" ]; then
    echo "Names defined by two files of one target (give one of each a name of its own):" >&2
    echo "$clashes" >&2
    status=1
fi
# Only src/platform reaches a file by name, starts another program or lets the toolkit write one (its print
# dialogs, PDF writers and document printing included), judged on the objects just built; any other place
# that does is named with its file and line. (ctest runs the same check as FileRoutesInTheProgram.)
routes_status=0
routes=$(python3 "$root/scripts/file-routes.py" "$root/build" 2>&1) || routes_status=$?
if [ "$routes_status" -ne 0 ]; then
    echo "Files reached by name, programs started or files written by the toolkit outside src/platform" >&2
    echo "(route them through src/platform, or say why in scripts/file-routes-allowed.txt):" >&2
    echo "$routes" >&2
    status=1
fi
built=$(date +%s)
cd "$root/build"
export QT_QPA_PLATFORM=offscreen
# The tests make and remove data folders by the thousand (each stopped at every write, every backup, every
# window on a practice of its own): in memory where the system offers room there, not waiting on the disk.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] &&
    [ "$(df --output=avail -k /dev/shm 2>/dev/null | tail -n 1)" -gt 1048576 ] 2>/dev/null; then
    tests_tmp=$(mktemp -d /dev/shm/payroll-tests.XXXXXX)
    trap 'rm -rf "$tests_tmp"' EXIT
    export TMPDIR="$tests_tmp"
fi
# Half of the tests' time is spent waiting (on the display, the window manager, the programs they start
# and the disk), so twice as many run at once as there are cores keep the cores busy.
ctest --output-on-failure -j"$((2 * $(nproc)))" || status=$?
# How many boxes the refusal walk gave a value they refuse (under the window manager), by part and in all.
walk=$(grep -h '^refusal walk' Testing/Temporary/LastTest.log 2>/dev/null | sort -u || true)
if [ -n "$walk" ]; then
    echo "$walk"
    echo "$walk" | awk '{ boxes += $(NF - 1) } END { print "refusal walk: " boxes " boxes in all" }'
fi
done_at=$(date +%s)
minsec() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }
echo "Set-up and build: $(minsec $((built - start))); tests: $(minsec $((done_at - built)))."
[ -z "$clashes" ] || echo "Failed: names defined by two files of one target:"$'\n'"$clashes" >&2
[ "$routes_status" -eq 0 ] || echo "Failed: files reached by name outside src/platform:"$'\n'"$routes" >&2
exit $status
