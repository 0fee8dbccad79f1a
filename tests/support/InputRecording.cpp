#include "support/InputRecording.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/platform/Input.h"

namespace testsupport {

namespace {

engine::InputScript ParseOrThrow(const std::string& text) {
  auto parsed = engine::InputScript::Parse(text, "recorded input");
  if (!parsed.script) throw std::logic_error(parsed.error);
  return std::move(*parsed.script);
}

// What the engine's input phase does with a platform's events.
struct ToInput final : engine::PlatformEvents {
  void Pointer(const engine::PointerEvent& event) override { engine::Input::OnPointerEvent(event); }
  void QuitRequested() override {}
};

}  // namespace

// fmt writes the shortest text that reads back as the same float, so the script replays the
// exact positions.
void InputRecording::Press(int frame, float x, float y) { Add(fmt::format("{} press {} {}", frame, x, y)); }
void InputRecording::Move(int frame, float x, float y) { Add(fmt::format("{} move {} {}", frame, x, y)); }
void InputRecording::Release(int frame, float x, float y) { Add(fmt::format("{} release {} {}", frame, x, y)); }
void InputRecording::Touches(int frame, int count) { Add(fmt::format("{} touches {}", frame, count)); }

void InputRecording::Note(const std::string& text) {
  if (keep_) text_ += "# " + text + "\n";
}

// Played from its own text, so nothing reaches the game that the script would not replay.
void InputRecording::Add(const std::string& line) {
  script_.Append(ParseOrThrow(line));
  if (keep_) text_ += line + "\n";
}

void InputRecording::Play(int frame) {
  ToInput input;
  script_.Play(frame, input);
  if (!keep_) script_.DiscardPlayed();
}

}  // namespace testsupport
