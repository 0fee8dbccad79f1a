// The program the power-cut harness kills: it opens the preference file in DATA_DIR and saves
// in a loop, each save numbered one past the stored one: a plain counter, a note whose length
// changes with it, and the sample record through the encrypted save-data store, all in one
// flush. After each completed save it prints the number on its own line.
#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "SampleSaves.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/EngineRuntime.h"

using namespace engine;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: save_loop DATA_DIR\n");
    return 2;
  }
  EngineRuntime::Initialize(std::filesystem::path(EMOJI_SOURCE_DIR) / "assets");
  PlayerPrefs::Open(std::filesystem::path(argv[1]) / "prefs.json");
  SampleSaves saves = SampleSaves::Make();
  for (int n = PlayerPrefs::GetInt("SAVE_COUNTER", 0) + 1; n < 1000000000; ++n) {
    PlayerPrefs::SetInt("SAVE_COUNTER", n);
    PlayerPrefs::SetString("SAVE_NOTE", SaveNoteFor(n));
    saves.record->intValue = n;
    saves.record->stringValue = fmt::format("save {}", n);
    saves.handler->SaveProgress(saves.Record());
    if (!PlayerPrefs::Save()) return 1;  // the flush above failed and the disk still refuses it
    const std::string line = fmt::format("{}\n", n);
    if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
  }
  return 0;
}
