#!/usr/bin/env bash
# Start-up of ordelin.exe under Wine against a bare Win32 window under Wine:
# from starting the program to its first painted window on Xvfb, median of 11
# runs each, with one wineserver kept running for all of them (as on a
# desktop where Wine is already up). Builds the bare window into the Windows
# build folder, and the probe (bench/startup_probe.cpp) for this machine.
#   scripts/windows/bench-startup.sh   (after scripts/build-windows.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
build_dir=${ORDELIN_WINDOWS_BUILD_DIR:-build-windows}
cmake "$build_dir" -DORDELIN_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build_dir" --target bare_window ordelin >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -O2 -o "$tmp/startup_probe" bench/startup_probe.cpp -lX11

cat >"$tmp/run.sh" <<EOS
set -euo pipefail
export WINEPREFIX="$PWD/$build_dir/wine-bench" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver -p  # stays up between the runs
wineboot --init >/dev/null 2>&1 || true
"$tmp/startup_probe" 3 wine "$PWD/$build_dir/bin/bare_window.exe" >/dev/null  # warm the caches
echo "bare Win32 window: \$("$tmp/startup_probe" 11 wine "$PWD/$build_dir/bin/bare_window.exe" | tail -n 1)"
echo "ordelin.exe:       \$("$tmp/startup_probe" 11 wine "$PWD/$build_dir/bin/ordelin.exe" | tail -n 1)"
wineserver -k
EOS
xvfb-run -a -s "-screen 0 1024x768x24" bash "$tmp/run.sh"
