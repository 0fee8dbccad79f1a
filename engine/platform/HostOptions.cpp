/*
 * Turns the argument vector into either a filled HostOptions or one error message. Parse walks the
 * arguments from left to right, handles the flags without a value itself and looks other names up
 * in the ValueOptions table, whose setters write into the options being built. Errors travel as
 * strings, an empty one meaning success, and the first error ends the parse. Rules that involve
 * two options wait for CheckCombination, which runs after the last argument so that the order of
 * the options does not matter.
 */
#include "engine/platform/HostOptions.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <map>
#include <string_view>

namespace engine {
namespace {

// Parses a whole number of at least `least`; otherwise says what is wrong with `text`, in
// `expected` words ("a whole number >= 1").
template <typename T>
std::string ParseWhole(std::string_view option, std::string_view text, T least, std::string_view expected, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars still moves ptr past all the digits when the number does not fit, so ptr == end
  // tells an oversized number from text with junk in it. For an int, 99999999999 is reported as
  // too large, while -99999999999 falls through to the message below.
  if (!text.empty() && ptr == end && ec == std::errc::result_out_of_range && text.front() != '-') {
    return fmt::format("{}: '{}' is too large (at most {})", option, text, std::numeric_limits<T>::max());
  }
  // The ec test must come before out < least, because a failed from_chars leaves `out` as the
  // caller had it. "12x" parses as 12 but stops at the x, so ptr != end rejects it.
  if (text.empty() || ec != std::errc() || ptr != end || out < least) {
    return fmt::format("{}: '{}' is not {}", option, text, expected);
  }
  return {};
}

std::string ParseFrameList(std::string_view text, std::vector<int>& frames) {
  size_t pos = 0;
  // The <= lets the empty item after a trailing comma be seen: for "10," the second round starts
  // at pos 3, finds nothing and returns an error. The last item sets pos to size + 1, which ends
  // the loop.
  while (pos <= text.size()) {
    size_t comma = std::min(text.find(',', pos), text.size());
    std::string_view item = text.substr(pos, comma - pos);
    int frame = 0;
    if (std::string error = ParseWhole("--screenshot-frames", item, 1, "a frame number >= 1 (use e.g. 10,20)", frame);
        !error.empty()) {
      return error;
    }
    frames.push_back(frame);
    pos = comma + 1;
  }
  // CheckCombination relies on this order when it takes back() as the highest frame. Giving the
  // option twice adds to the same list, so "20,10" followed by "10" ends as 10, 20.
  std::sort(frames.begin(), frames.end());
  frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
  return {};
}

using ValueSetter = std::function<std::string(HostOptions&, std::string_view)>;

// Built on the first call and shared afterwards. std::less<> lets Parse search with a string_view
// without making a std::string.
const std::map<std::string, ValueSetter, std::less<>>& ValueOptions() {
  static const std::map<std::string, ValueSetter, std::less<>> options = {
      {"--frames",
       [](HostOptions& o, std::string_view v) { return ParseWhole("--frames", v, 1, "a whole number >= 1", o.frames); }},
      {"--input", [](HostOptions& o, std::string_view v) { o.inputScript = std::string(v); return std::string(); }},
      {"--screenshot", [](HostOptions& o, std::string_view v) { o.screenshot = std::string(v); return std::string(); }},
      {"--screenshot-frames", [](HostOptions& o, std::string_view v) { return ParseFrameList(v, o.screenshotFrames); }},
      {"--data-dir", [](HostOptions& o, std::string_view v) { o.dataDir = std::string(v); return std::string(); }},
      {"--assets-dir", [](HostOptions& o, std::string_view v) { o.assetsDir = std::string(v); return std::string(); }},
      {"--seed",
       [](HostOptions& o, std::string_view v) {
         // Parsed into a local so that o.seed stays unset on an error; the optional keeps a given
         // seed of 0 distinct from no seed.
         uint64_t seed = 0;
         std::string error = ParseWhole<uint64_t>("--seed", v, 0, "a whole number >= 0", seed);
         if (error.empty()) o.seed = seed;
         return error;
       }},
  };
  return options;
}

// Combinations that cannot do what the user meant.
std::string CheckCombination(const HostOptions& o) {
  // A request for help skips these checks, but a bad value or unknown option has already failed in
  // Parse.
  if (o.help) return {};
  if (!o.inputScript.empty() && !o.headless) return "--input plays a script only in --headless runs";
  if (!o.screenshotFrames.empty() && o.screenshot.empty()) {
    return "--screenshot-frames needs --screenshot PATH to name the files";
  }
  // With frames at 0 there is no last frame to compare against. For --frames 10 and the list 5,20,
  // back() is 20 and the run would end before it.
  if (o.frames > 0 && !o.screenshotFrames.empty() && o.screenshotFrames.back() > o.frames) {
    return fmt::format("--screenshot-frames: frame {} is after the last frame {}", o.screenshotFrames.back(), o.frames);
  }
  return {};
}

}  // namespace

HostOptionsResult HostOptions::Parse(int argc, const char* const* argv) {
  HostOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Without an '=' find gives npos and the whole argument is the name. Only the first '='
    // splits, so --input=a=b has the value "a=b".
    std::string_view name = arg.substr(0, arg.find('='));
    if (name == "--help" || name == "-h") {
      options.help = true;
      continue;
    }
    if (name == "--headless") {
      if (name.size() != arg.size()) return {std::nullopt, "--headless takes no value"};
      options.headless = true;
      continue;
    }
    auto it = ValueOptions().find(name);
    if (it == ValueOptions().end()) {
      return {std::nullopt, fmt::format("unknown option '{}'; see --help", arg)};
    }
    std::string_view value;
    if (name.size() < arg.size()) {
      value = arg.substr(name.size() + 1);
    } else if (i + 1 < argc) {
      // The next argument is consumed whatever it looks like, so "--seed -1" reaches the setter
      // and gets its message about the range.
      value = argv[++i];
    } else {
      return {std::nullopt, fmt::format("{} needs a value; see --help", name)};
    }
    // Catches both "--seed=" and an empty argument after the name, so setters never see an empty
    // value.
    if (value.empty()) return {std::nullopt, fmt::format("{} needs a value; see --help", name)};
    if (std::string error = it->second(options, value); !error.empty()) return {std::nullopt, error};
  }
  if (std::string error = CheckCombination(options); !error.empty()) return {std::nullopt, error};
  return {options, {}};
}

// Written by hand apart from the ValueOptions table, so a new option has to be added in both
// places.
std::string HostOptions::UsageText() {
  return "Usage: emoji_puzzle [options]\n"
         "  --headless               run without a window (fixed 1/60 s step, software renderer)\n"
         "  --frames N               stop after N frames (default: run until the window is closed)\n"
         "  --input FILE             play a pointer script in a headless run; lines are\n"
         "                           'FRAME press|move|release X Y' or 'FRAME touches N',\n"
         "                           frames from 1, X and Y in pixels from the top-left, '#' comments\n"
         "  --screenshot PATH        write a PNG of the last frame run\n"
         "  --screenshot-frames A,B  instead, write frames A, B, ... (counted from 1) to PATH with\n"
         "                           the frame number added: shot.png -> shot-10.png, shot-20.png\n"
         "  --data-dir DIR           keep the preferences and the analytics events file in DIR instead\n"
         "                           of the user's data folder (logs go to standard error); without it\n"
         "                           a headless run uses a fresh temporary folder, removed at exit\n"
         "  --assets-dir DIR         read the game's data from DIR instead of the 'assets' folder\n"
         "                           beside the program (or ../share/emoji_puzzle/assets from bin/)\n"
         "  --seed N                 seed of the game's random numbers\n"
         "  --help                   show this text\n";
}

// Only the file name is replaced and the folder stays: out/shot.png at frame 12 gives
// out/shot-12.png. A name without an extension gets .png.
std::filesystem::path HostOptions::ScreenshotPathForFrame(int frame) const {
  std::filesystem::path path = screenshot;
  std::string stem = path.stem().string();
  std::string extension = path.has_extension() ? path.extension().string() : std::string(".png");
  return path.replace_filename(fmt::format("{}-{}{}", stem, frame, extension));
}

}  // namespace engine
