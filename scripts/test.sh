#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the normal build
# (whose tests include installing into a temporary prefix and playing the
# installed game), the Debian package, the AddressSanitizer +
# UndefinedBehaviorSanitizer build, the
# threaded tests under ThreadSanitizer, and a short run of each fuzzer. Every
# build but the fuzzers' turns warnings into errors.
#   ZERODUZ_FUZZ_SECONDS  seconds per fuzzer (default 20, 0 skips fuzzing)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
summary=()
status=0
passed=0 failed=0

run_ctest() {  # run_ctest BUILD_DIR LABEL [ctest args...]
  local dir=$1 label=$2; shift 2
  local log; log=$(mktemp)
  if ctest --test-dir "$dir" -j"$jobs" --output-on-failure --timeout 900 "$@" | tee "$log"; then :; else
    summary+=("$label: FAILED ($(grep -E 'tests passed' "$log" | tail -n 1))"); failed=$((failed + 1))
    rm -f "$log"; return 1
  fi
  local line; line=$(grep -E 'tests passed' "$log" | tail -n 1 || echo "no tests")
  summary+=("$label: $line")
  if [[ $line =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
    failed=$((failed + BASH_REMATCH[1])); passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
  fi
  rm -f "$log"
}

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DZERODUZ_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
run_ctest build normal || status=1

# The Debian package: made, and holding the programs, the menu entry and the icon.
rm -f build/zeroduz_*.deb
if (cd build && cpack -G DEB >/dev/null) && deb=$(ls build/zeroduz_*.deb) &&
  contents=$(dpkg-deb -c "$deb") && grep -q '/usr/bin/zeroduz$' <<<"$contents" &&
  grep -q '/usr/share/applications/zeroduz.desktop$' <<<"$contents" &&
  grep -q '/usr/share/icons/hicolor/256x256/apps/zeroduz.png$' <<<"$contents"; then
  summary+=("package: $(basename "$deb")"); passed=$((passed + 1))
else
  summary+=("package: FAILED"); status=1; failed=$((failed + 1))
fi

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZERODUZ_SANITIZE=address,undefined \
  -DZERODUZ_WERROR=ON >/dev/null
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1
run_ctest build-asan asan+ubsan -LE slow || status=1
# The whole game played by the screen scripts, under the same sanitizers.
run_ctest build-asan "asan+ubsan scripts" -R '^script_' || status=1
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZERODUZ_SANITIZE=thread -DZERODUZ_WERROR=ON >/dev/null
cmake --build build-tsan -j"$jobs" --target threaded_tests
TSAN_OPTIONS=halt_on_error=1 run_ctest build-tsan tsan -L threads || status=1

fuzz_seconds=${ZERODUZ_FUZZ_SECONDS:-20}
if [ "$fuzz_seconds" -gt 0 ] && grep -rqs 'zeroduz_add_fuzzer(fuzz_' tests; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZERODUZ_SANITIZE=address,undefined -DZERODUZ_FUZZ=ON >/dev/null
  cmake --build build-fuzz -j"$jobs" --target fuzzers
  for f in build-fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    name=$(basename "$f")
    corpus=tests/fuzz/corpus/${name#fuzz_}
    work=$(mktemp -d)
    [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
    log=$(mktemp)
    max_len=$(awk -v n="$name" '$1 == n {print "-max_len=" $2}' tests/fuzz/max_len.txt)
    if ! "$f" -max_total_time="$fuzz_seconds" -print_final_stats=1 $max_len "$work" >"$log" 2>&1; then
      tail -n 40 "$log"; summary+=("fuzz $name: FAILED"); status=1; failed=$((failed + 1)); continue
    fi
    runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo '?')
    summary+=("fuzz $name: $runs runs in ${fuzz_seconds}s, clean"); passed=$((passed + 1))
    rm -rf "$work" "$log"
  done
fi

# The web build played in headless Chromium. Its libraries (built once from
# Debian's source packages) are kept in the user's cache, so a fresh clone does
# not build them again.
if [ "${ZERODUZ_WEB_TEST:-1}" != 0 ]; then
  web_start=$(date +%s)
  web_log=$(mktemp)
  if ZERODUZ_WEB_CACHE=${ZERODUZ_WEB_CACHE:-$HOME/.cache/zeroduz/web} ./scripts/build-web.sh >"$web_log" 2>&1 &&
    /usr/bin/python3 tests/web/web_test.py build-web build/artifacts/web >>"$web_log" 2>&1; then
    summary+=("web: $(grep -E '^web test' "$web_log" | tail -n 1) ($(($(date +%s) - web_start)) s)")
    passed=$((passed + 1))
  elif [ "$(tail -n 1 "$web_log" | grep -c 'skipped')" = 1 ]; then
    summary+=("web: $(tail -n 1 "$web_log")")
  else
    tail -n 40 "$web_log"; summary+=("web: FAILED"); status=1; failed=$((failed + 1))
  fi
  rm -f "$web_log"
fi

printf '%s\n' "${summary[@]}"
echo "$passed passed, $failed failed"
exit $status
