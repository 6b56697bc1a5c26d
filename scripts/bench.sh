#!/usr/bin/env bash
# Builds the benchmarks at -O2, as the program ships, into ./build-bench and runs them: three repetitions
# each, their median, mean and spread. The test build (scripts/test.sh) compiles at -O1 and has none.
# Usage: scripts/bench.sh [PROGRAM]...   (default every one; e.g. payrun_bench)
# For steady figures pin it to one core: taskset -c 6 scripts/bench.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" bench
cd "$root/build-bench/bench"
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  programs=(payrun_bench payslip_bench summary_sheet_bench efiling_bench user_summary_bench store_bench startup_bench)
fi
export QT_QPA_PLATFORM=offscreen
for program in "${programs[@]}"; do
  if [ ! -x "./$program" ]; then
    echo "No benchmark program $program in build-bench/bench" >&2
    exit 2
  fi
  echo "== $program"
  "./$program" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
done
