#!/usr/bin/env bash
# Runs every fuzz target of tests/fuzz for SECONDS seconds each (default 10),
# one after the other, from its seed corpus in tests/fuzz/corpus/<name>. The
# targets are built with clang, ASan and UBSan into build-san/ (shared with
# scripts/test-sanitized.sh). New inputs found go to build-san/fuzz/corpus/,
# a crash to build-san/fuzz/<name>-crash-*; the script fails on any finding.
#
#   scripts/fuzz.sh 600            # ten minutes each
#   scripts/fuzz.sh 60 save_record # one target
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
shift || true
build=build-san
if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  scripts/configure-checked.sh
fi
targets=("$@")
if ((${#targets[@]} == 0)); then
  for src in tests/fuzz/*_fuzz.cpp; do
    name="$(basename "$src" _fuzz.cpp)"
    targets+=("$name")
  done
fi
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"
status=0
for name in "${targets[@]}"; do
  corpus="$build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  max_len=65536
  # The save record target takes patches over a record: a few kB reach every field.
  [ "$name" = save_record ] && max_len=4096
  echo "== fuzz_$name: $seconds s"
  if ! (cd "$build/fuzz" && ./"fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 \
          -artifact_prefix="$name-" -max_len="$max_len" "corpus/$name" "../../tests/fuzz/corpus/$name" \
          2>"$name.log"); then
    echo "fuzz_$name: FINDING, see $build/fuzz/$name.log" >&2
    tail -40 "$build/fuzz/$name.log" >&2
    status=1
  fi
  grep -E "stat::number_of_executed_units|stat::average_exec_per_sec|stat::peak_rss_mb" "$build/fuzz/$name.log" |
    tr '\n' ' ' || true
  echo
done
exit "$status"
