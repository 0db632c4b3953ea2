#!/usr/bin/env bash
# Builds the wire layer and its libFuzzer targets with clang (address and
# undefined-behaviour sanitizers; no Qt, no GL) and runs each target for the
# given number of seconds on a seed corpus written by the real encoders.
# Usage: scripts/fuzz.sh [seconds-per-target]      (default 30)
# The build goes to build-fuzz (or $KF_FUZZ_BUILD_DIR); the growing corpus of
# each target stays in <build>/corpus/<target>, crash inputs in <build>/findings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds="${1:-30}"
build="${KF_FUZZ_BUILD_DIR:-$root/build-fuzz}"
cxx="${KF_FUZZ_CXX:-clang++-14}"
targets=(fuzz_master_client_stream fuzz_master_service_stream)

cmake -S "$root" -B "$build" -DKF_FUZZ=ON -DCMAKE_CXX_COMPILER="$cxx" \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target fuzz_seed_corpus "${targets[@]}"

"$build/fuzz/fuzz_seed_corpus" "$build/seeds"
mkdir -p "$build/findings"
failed=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t"
  echo "== $t: ${seconds}s"
  if ! "$build/fuzz/$t" "$build/corpus/$t" "$build/seeds/$t" \
        -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/findings/$t-"; then
    failed+=("$t")
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Findings in: ${failed[*]} (inputs under $build/findings)"
  exit 1
fi
echo "No findings."
