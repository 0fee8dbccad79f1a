#!/usr/bin/env bash
# Builds the fuzz targets in build-asan, the sanitizer suite's build (clang with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer), and runs each for a time or a number of runs,
# several at once.
#
#   bash tests/fuzz/run.sh [--time SECONDS] [--runs N] [--jobs J] [--build-jobs J] [NAME...]
#
# Each target runs for SECONDS (60 by default) or N runs, whichever ends first (only N when only
# --runs is given), J targets at a time (all at once by default). NAME is a target without its
# "fuzz_" prefix (asset_file, prefs_file, ...); the default is all.
# Inputs that reach new code are kept in build-asan/corpus/NAME, on top of the seeds (the shipped
# data files, tests/fuzz/seeds/NAME). A failing input is written to build-asan/artifacts/NAME and
# the run ends non-zero. The closing table gives each target's runs and libFuzzer's coverage.
set -euo pipefail
cd "$(dirname "$0")/../.."

time_limit=""
runs=""
jobs=$(nproc)
build_jobs=$(nproc)
names=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) time_limit=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --build-jobs) build_jobs=$2; shift 2 ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    -*) echo "run.sh: unknown option $1" >&2; exit 2 ;;
    *) names+=("$1"); shift ;;
  esac
done
[ -z "$time_limit" ] && [ -z "$runs" ] && time_limit=60
all=(asset_file template_file scene_file prefs_file save_data input_script rich_text host_options)
[ ${#names[@]} -eq 0 ] && names=("${all[@]}")

bash scripts/setup.sh
# The sanitizer suite's build: after scripts/test.sh --sanitize the targets are already there.
build=build-asan
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^ENABLE_FUZZING:BOOL=ON' "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
cmake -S . -B "$build" -G Ninja -C scripts/sanitize.cmake >/dev/null
targets=()
for n in "${names[@]}"; do targets+=("fuzz_$n"); done
cmake --build "$build" -j "$build_jobs" --target "${targets[@]}"

# Seeds: the shipped data files for the data readers, hand-made ones for the others. Only the
# named targets' seeds are laid anew, so runs of other targets can go on meanwhile.
seeds=$build/seeds
for n in "${names[@]}"; do
  rm -rf "${seeds:?}/$n"
  mkdir -p "$seeds/$n"
  case "$n" in
    asset_file|template_file|scene_file)
      find assets -name "*.${n%_file}.json" | while read -r f; do cp "$f" "$seeds/$n/$(echo "$f" | tr / _)"; done ;;
    *) cp -r "tests/fuzz/seeds/$n/." "$seeds/$n/" ;;
  esac
done

# The data readers' dictionary: JSON's tokens and every quoted word of the shipped data and the
# seeds; the other readers have their own words in tests/fuzz/dicts.
dict=$build/data.dict
{
  printf '"{"\n"}"\n"["\n"]"\n":"\n","\n"true"\n"false"\n"null"\n"\\\\u0000"\n"1e39"\n"-0"\n"9.223372036854775808e18"\n"1e400"\n'
  grep -rhoIE '"[A-Za-z_#./0-9 -]{1,40}"' assets tests/fuzz/seeds | sort -u | sed 's/\\/\\\\/g; s/"/\\"/g; s/.*/"&"/'
} >"$dict.$$"
mv "$dict.$$" "$dict"

export TMPDIR=/dev/shm
[ -w /dev/shm ] || export TMPDIR=/tmp
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
symbolizer=$(command -v llvm-symbolizer-14 || ls /usr/lib/llvm-14/bin/llvm-symbolizer 2>/dev/null || true)
[ -n "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=$symbolizer

logs=$build/logs
mkdir -p "$logs"
run_one() {
  local n=$1
  local corpus=$build/corpus/$n artifacts=$build/artifacts/$n/
  rm -rf "$artifacts"
  mkdir -p "$corpus" "$artifacts"
  local limit=()
  [ -n "$time_limit" ] && limit+=(-max_total_time="$time_limit")
  [ -n "$runs" ] && limit+=(-runs="$runs")
  local extra=(-dict="$dict")
  [ -f "tests/fuzz/dicts/$n.dict" ] && extra=(-dict="tests/fuzz/dicts/$n.dict")
  "$build/tests/fuzz/fuzz_$n" "${limit[@]}" "${extra[@]}" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" "$seeds/$n" >"$logs/$n.log" 2>&1
}

started=$(date +%s)
pids=()
for n in "${names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$n" &
  pids+=("$!")
done
failed=0
for i in "${!names[@]}"; do
  if ! wait "${pids[$i]}"; then failed=1; fi
done

printf '\n%-16s %12s %8s %8s %7s  %s\n' fuzzer runs cov ft corpus result
for n in "${names[@]}"; do
  log=$logs/$n.log
  execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | awk '{print $2}')
  line=$(grep -E '^#[0-9]+.*cov: ' "$log" | tail -1 || true)
  cov=$(echo "$line" | grep -o 'cov: [0-9]*' | awk '{print $2}')
  ft=$(echo "$line" | grep -o 'ft: [0-9]*' | awk '{print $2}')
  corp=$(find "$build/corpus/$n" -type f | wc -l)
  result=ok
  if ls "$build/artifacts/$n/" 2>/dev/null | grep -q . || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|FUZZ EXPECTATION' "$log"; then
    result="FAILED (see $log)"
    failed=1
  fi
  printf '%-16s %12s %8s %8s %7s  %s\n' "$n" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$corp" "$result"
done
echo "fuzzing took $(($(date +%s) - started)) s"
if [ "$failed" -ne 0 ]; then
  for n in "${names[@]}"; do
    grep -qE 'ERROR:|runtime error:|FUZZ EXPECTATION' "$logs/$n.log" && { echo "== $n"; grep -E -A25 'ERROR:|runtime error:|FUZZ EXPECTATION' "$logs/$n.log" | head -60; }
  done
  exit 1
fi
