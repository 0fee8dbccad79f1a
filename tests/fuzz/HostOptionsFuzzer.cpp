// The host's command line from the fuzzer: the input is split at NUL bytes into arguments. It
// parses into options that hang together, or into one error line; never anything else.
#include <algorithm>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/platform/HostOptions.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Stands in for the program name, so the fuzzed words begin at argv[1].
  std::vector<std::string> words = {"emoji_puzzle"};
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(std::move(current));
      // A moved-from string has unspecified content, so it must be emptied before reuse.
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  // The last word has no NUL after it. Input "a" plus NUL gives "a" and an empty word, while empty
  // input adds none.
  if (size > 0) words.push_back(std::move(current));
  std::vector<const char*> argv;
  // Pointers are taken only once words has stopped growing, since a reallocation would leave them
  // dangling.
  for (const auto& w : words) argv.push_back(w.c_str());
  // The closing null follows the convention for main and is not part of the count passed on.
  argv.push_back(nullptr);

  HostOptionsResult result = HostOptions::Parse(static_cast<int>(words.size()), argv.data());
  if (!result.options) {
    fuzz::Expect(!result.error.empty(), "a refused command line says why");
    return 0;
  }
  fuzz::Expect(result.error.empty(), "an accepted command line has no error");
  const HostOptions& o = *result.options;
  // The checks below do not apply to a request for help.
  if (o.help) return 0;
  fuzz::Expect(o.frames >= 0, "the frame count is not negative");
  fuzz::Expect(std::is_sorted(o.screenshotFrames.begin(), o.screenshotFrames.end()) &&
                   std::adjacent_find(o.screenshotFrames.begin(), o.screenshotFrames.end()) == o.screenshotFrames.end(),
               "screenshot frames are sorted and unique");
  fuzz::Expect(o.inputScript.empty() || o.headless, "an input script only in a headless run");
  fuzz::Expect(o.screenshotFrames.empty() || !o.screenshot.empty(), "screenshot frames name their files");
  for (int frame : o.screenshotFrames) {
    // A frame count of 0 sets no upper limit; with 100, frames 1 to 100 are valid.
    fuzz::Expect(frame >= 1 && (o.frames == 0 || frame <= o.frames), "screenshot frames are frames that run");
    const std::string path = o.ScreenshotPathForFrame(frame).string();
    fuzz::Expect(path.find(std::to_string(frame)) != std::string::npos, "each frame's screenshot has its own name");
  }
  return 0;
}
