#pragma once
// Replays an in-process session with the real host binary: the same stored progress to start
// from, the autoplayer's recorded input as the --input script, and the same number of frames.
// A replay folder holds input.txt, the prefs.json the session started from, and replay.sh,
// which copies the folder aside and runs the host on the copy (the game writes into its data
// folder, so each replay starts from the same files).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace stormtest {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The state changes as the log prints them, in order.
inline std::vector<std::string> StateLines(const std::vector<std::string>& messages) {
  std::vector<std::string> lines;
  for (const std::string& m : messages)
    if (m.rfind("[GameManager] New state: ", 0) == 0) lines.push_back(m);
  return lines;
}

// The messages of the host's standard error ("[info] message" a line).
inline std::vector<std::string> HostMessages(const std::string& stderrText) {
  std::vector<std::string> messages;
  std::istringstream in(stderrText);
  for (std::string line; std::getline(in, line);) {
    const size_t close = line.find("] ");
    if (line.rfind("[", 0) == 0 && close != std::string::npos) messages.push_back(line.substr(close + 2));
  }
  return messages;
}

// Writes the replay folder; `frames` is how many frames the replay runs.
inline void WriteReplay(const fs::path& dir, const std::string& script, const std::string& startPrefs, int frames,
                        const std::string& findings) {
  fs::create_directories(dir);
  std::ofstream(dir / "input.txt", std::ios::binary) << script;
  std::ofstream(dir / "prefs.json", std::ios::binary) << startPrefs;
  std::ofstream(dir / "findings.txt", std::ios::binary) << findings;
  std::ofstream(dir / "replay.sh", std::ios::binary) << fmt::format(
      "#!/bin/sh\n"
      "# Replays the session with the host binary (default ./build/emoji_puzzle) on a copy of this\n"
      "# folder; the last frame is written to end.png in the copy, the log to its log.txt.\n"
      "here=$(cd \"$(dirname \"$0\")\" && pwd)\n"
      "game=${{1:-./build/emoji_puzzle}}\n"
      "run=$(mktemp -d)\n"
      "cp \"$here/prefs.json\" \"$run/\"\n"
      "\"$game\" --headless --data-dir \"$run\" --input \"$here/input.txt\" --frames {} "
      "--screenshot \"$run/end.png\" 2> \"$run/log.txt\"\n"
      "echo \"replayed in $run\"\n",
      frames);
  fs::permissions(dir / "replay.sh", fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::add);
}

struct HostRun {
  int exitCode = -1;
  std::vector<std::string> messages;  // what the host logged
  fs::path dataDir;                   // its data folder after the run
};

// Runs the host binary on the replay folder `dir` in a fresh data folder `runDir`.
inline HostRun RunHost(const fs::path& dir, const fs::path& runDir, int frames, bool screenshot = false) {
  fs::remove_all(runDir);
  fs::create_directories(runDir);
  fs::copy_file(dir / "prefs.json", runDir / "prefs.json");
  std::string command = fmt::format("\"{}\" --headless --data-dir \"{}\" --input \"{}\" --frames {}", EMOJI_PUZZLE_BINARY,
                                    runDir.string(), (dir / "input.txt").string(), frames);
  if (screenshot) command += fmt::format(" --screenshot \"{}\"", (runDir / "end.png").string());
  command += fmt::format(" > /dev/null 2> \"{}\"", (runDir / "log.txt").string());
  HostRun run;
  run.exitCode = std::system(command.c_str());
  run.messages = HostMessages(ReadText(runDir / "log.txt"));
  run.dataDir = runDir;
  return run;
}

}  // namespace stormtest
