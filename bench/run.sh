#!/usr/bin/env bash
# Measures the game beside a bare SDL program and prints the table of figures with their ratios:
# frames and heap calls in-process (GameBench, medians of 5 repetitions), start-up as whole
# processes (hyperfine), peak memory of a 600-frame run (the largest resident size, median of 5).
# Usage: bash bench/run.sh [BUILD_DIR]   (a Release build with benchmarks on; default: build)
# The raw results stay in BUILD_DIR/bench/results.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
command -v hyperfine >/dev/null || bash scripts/setup.sh
for program in emoji_puzzle bench/GameBench bench/bare_sdl bench/peak_rss; do
  [ -x "$build/$program" ] || { echo "missing $build/$program: build with -DBUILD_BENCHMARKS=ON" >&2; exit 1; }
done
out="$build/bench/results"  # kept, to read again
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

echo "frames and heap calls (GameBench, 5 repetitions)..." >&2
"$build/bench/GameBench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=json --benchmark_out="$out/frames.json" --benchmark_out_format=json >/dev/null

echo "start-up (hyperfine)..." >&2
hyperfine -N --style none --warmup 3 --runs 20 --export-json "$out/start.json" \
  "$build/emoji_puzzle --headless --frames 10" "$build/bench/bare_sdl 1" >/dev/null

echo "peak memory..." >&2
python3 - "$build" "$out/memory.json" <<'PY'
import json, statistics, subprocess, sys
build, path = sys.argv[1], sys.argv[2]
def peak(cmd):
    # Started straight from Python, a program's figure would be at least Python's own size.
    runs = []
    for _ in range(5):
        p = subprocess.run([f"{build}/bench/peak_rss", *cmd], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if p.returncode != 0: sys.exit(f"{' '.join(cmd)} failed")
        runs.append(int(p.stdout.split()[-1]) / 1024.0)  # KiB -> MiB
    return statistics.median(runs)
json.dump({"game": peak([f"{build}/emoji_puzzle", "--headless", "--frames", "600"]),
           "bare": peak([f"{build}/bench/bare_sdl", "600"])}, open(path, "w"))
PY

python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
frames = {}
for b in json.load(open(f"{out}/frames.json"))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        frames[b["run_name"].split("/")[0]] = b
start = {r["command"].split()[0].split("/")[-1]: r for r in json.load(open(f"{out}/start.json"))["results"]}
memory = json.load(open(f"{out}/memory.json"))
def cpu(name): return frames[name]["cpu_time"]
def heap(name, key="heap_calls"): return frames[name][key]
rows = []
g, b = cpu("BM_BoardFrame_Game"), cpu("BM_BoardFrame_BareSdl")
rows.append(("steady board frame (level 1)", f"{g:.2f} ms CPU", f"{b:.2f} ms, the same {frames['BM_BoardFrame_BareSdl']['quads']:.0f} quads", f"{g / b:.2f}"))
g, b = heap("BM_BoardFrame_Game"), heap("BM_BoardFrame_BareSdl")
rows.append(("heap calls per steady frame", f"{g:.0f} (SDL {heap('BM_BoardFrame_Game', 'sdl_heap_calls'):.0f})", f"{b:.0f} (SDL {heap('BM_BoardFrame_BareSdl', 'sdl_heap_calls'):.0f})", f"{g - b:+.0f}"))
g, b = cpu("BM_WinFrame_Game"), cpu("BM_WinFrame_BareSdl")
rows.append(("win-screen frame", f"{g:.2f} ms CPU", f"{b:.2f} ms, plain colours as fills", f"{g / b:.2f}"))
gs, bs = start["emoji_puzzle"], start["bare_sdl"]
gcpu, bcpu = (gs["user"] + gs["system"]) * 1000, (bs["user"] + bs["system"]) * 1000
rows.append(("start to first accepted input (--frames 10)", f"{gcpu:.0f} ms CPU, {gs['median'] * 1000:.0f} ms wall",
             f"{bcpu:.0f} ms CPU, {bs['median'] * 1000:.0f} ms wall", f"{gcpu / bcpu:.1f}"))
r = frames["BM_LevelReload_Game"]
rows.append(("level reload (after the tap on \"Next level\" to the next board)",
             f"{r['cpu_time']:.1f} ms CPU, {r['heap_calls']:.0f} heap calls, {r['frames']:.0f} frames (the tap's own 2 frames apart: {r['tap_ms']:.1f} ms)",
             f"a steady frame ({cpu('BM_BoardFrame_Game'):.2f} ms)", f"{r['cpu_time'] / cpu('BM_BoardFrame_Game'):.1f}"))
rows.append(("peak memory, 600 frames", f"{memory['game']:.1f} MB", f"{memory['bare']:.1f} MB", f"{memory['game'] / memory['bare']:.1f}"))
print("| figure | game | bare SDL baseline | ratio |")
print("|---|---|---|---|")
for row in rows: print("| " + " | ".join(row) + " |")
PY
