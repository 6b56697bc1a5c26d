#!/usr/bin/env bash
# Sets up, builds and starts the payroll program over a data folder (a new one is seeded with the
# shipped 2007/08 data set). Usage: scripts/run.sh [DATA_FOLDER]   (default ~/payroll-2007)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
data="${1:-$HOME/payroll-2007}"
if [ ! -x "$root/build-run/payroll" ]; then
  echo "Building the program into build-run/ (the first time only: about 4 minutes on 2 cores)."
fi
"$root/scripts/setup.sh" program
if { [ ! -e "$data/Pract07.dat" ] && [ ! -e "$data/Employee.p07" ]; } || [ -e "$data/InstallUnderWay.dat" ]; then
  "$root/build-run/payroll-install" "$data"
fi
cd "$data"
# The program needs dates written day first, as a UK machine writes them.
exec env LANG=en_GB.UTF-8 LC_TIME=en_GB.UTF-8 "$root/build-run/payroll"
