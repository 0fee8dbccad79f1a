#pragma once
// Pointer events kept as the lines of the host's --input script and played in-process from that
// same text through InputScript, the way the headless host plays a script file: whatever is
// played here replays with `emoji_puzzle --headless --input FILE` frame for frame.
#include <filesystem>
#include <string>

#include "engine/platform/InputScript.h"

namespace testsupport {

class InputRecording {
 public:
  // Frames count from 1, as the headless platform counts them; events must come in frame order.
  void Press(int frame, float x, float y);
  void Move(int frame, float x, float y);
  void Release(int frame, float x, float y);
  void Touches(int frame, int count);
  // A comment line, for whoever reads the script.
  void Note(const std::string& text);

  // Hands the events recorded for `frame` to the engine's input; call it in the input phase,
  // after the platform has begun the frame.
  void Play(int frame);

  // Off, played events are freed and no text is kept: for long runs that never write it out.
  void SetKeep(bool keep) { keep_ = keep; }
  // The whole script, a line per event or note.
  const std::string& Text() const { return text_; }
  int LastFrame() const { return script_.LastFrame(); }

 private:
  void Add(const std::string& line);

  bool keep_ = true;
  std::string text_;
  engine::InputScript script_;
};

}  // namespace testsupport
