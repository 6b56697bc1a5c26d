#!/usr/bin/env bash
# Installs what the build needs from Debian's packages (when missing), then configures and builds; for
# the tests also Xvfb, openbox, xdotool and xprop, which the tests that need a window manager run under
# (xdotool clicks and types as the clerk does, xprop reads what the window manager says), and Debian's
# locale sources, from which the tests make the desktop locales they run the program under.
# Usage: scripts/setup.sh program   the program alone (payroll, payroll-install) in ./build-run
#        scripts/setup.sh tests     the program, the tool and the tests in ./build, the code at -O1
#        scripts/setup.sh bench     the benchmarks in ./build-bench, at -O2 as the program ships
# All keep line tables only (a crash report's functions, files and lines), which compile and link much
# faster than full debug information.
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-tests}"

packages=(build-essential cmake ninja-build pkg-config lld qt6-base-dev libzip-dev libcurl4-openssl-dev
          libxml2-dev libxslt1-dev libssl-dev libfmt-dev nlohmann-json3-dev libgtest-dev libgmock-dev
          libbenchmark-dev qt6-tools-dev qt6-tools-dev-tools qt6-documentation-tools qt6-image-formats-plugins
          fonts-liberation poppler-utils libxml2-utils openssl xorriso sane-utils python3-minimal
          binutils locales libxcb1-dev)
# The screen tests that need a window manager run on a virtual display of their own.
if [ "$what" = tests ]; then packages+=(xvfb openbox xdotool x11-utils); fi
# One query for all (a query each costs seconds on a busy machine); a package it does not know is missing.
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [[ $'\n'"$installed"$'\n' == *$'\n'"$p install ok installed"$'\n'* ]] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

case "$what" in
  program)
    cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAYROLL_DEBUG_INFO=lines \
      -DPAYROLL_BUILD_TESTS=OFF -DPAYROLL_BUILD_BENCH=OFF -DPAYROLL_LIGHT_OPTIMISATION=OFF >/dev/null
    cmake --build build-run --target payroll payroll-install
    ;;
  tests)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAYROLL_DEBUG_INFO=lines \
      -DPAYROLL_LIGHT_OPTIMISATION=ON >/dev/null
    cmake --build build
    ;;
  bench)
    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAYROLL_DEBUG_INFO=lines \
      -DPAYROLL_BUILD_TESTS=OFF -DPAYROLL_BUILD_BENCH=ON -DPAYROLL_LIGHT_OPTIMISATION=OFF >/dev/null
    cmake --build build-bench --target benchmarks
    ;;
  *)
    echo "usage: scripts/setup.sh program|tests|bench" >&2
    exit 2
    ;;
esac
