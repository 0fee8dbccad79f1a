#pragma once
// A script of pointer events by frame, played by the headless platform (`--input FILE`).
// One event a line: `FRAME press X Y`, `FRAME move X Y`, `FRAME release X Y`, `FRAME touches N`;
// X and Y are top-left window pixels, FRAME counts from 1 (the first frame run); `#` starts a comment.
// A touch count stays until the next `touches` line and goes with every later event.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

enum class InputEventKind { Press, Move, Release, Touches };

struct InputEvent {
  int frame = 0;
  InputEventKind kind = InputEventKind::Move;
  float x = 0.0f;
  float y = 0.0f;
  int touches = 0;  // only for Touches
};

struct InputScriptResult;

class InputScript {
 public:
  // `sourceName` names the text in error messages (the file path for Load).
  static InputScriptResult Parse(std::string_view text, std::string_view sourceName);
  static InputScriptResult Load(const std::filesystem::path& path);

  const std::vector<InputEvent>& Events() const { return events_; }
  // Last frame with an event, or 0 for an empty script.
  int LastFrame() const;
  // Adds the events of `later` after these, for a script written while it plays; throws
  // std::logic_error when `later` starts before this script's last frame.
  void Append(const InputScript& later);
  // Frees the events already played, for a script fed while it plays through a long run;
  // Events() and LastFrame() then describe what is left.
  void DiscardPlayed();
  // Reports every event of `frame` as a pointer event, in file order; a `touches` line is a move
  // where the pointer is. Frames must be played in increasing order.
  void Play(int frame, PlatformEvents& out);

 private:
  std::vector<InputEvent> events_;
  size_t next_ = 0;
  PointerEvent pointer_;  // where the script has left the pointer
};

struct InputScriptResult {
  std::optional<InputScript> script;
  std::string error;  // "SOURCE:LINE: what is wrong", empty on success
};

}  // namespace engine
