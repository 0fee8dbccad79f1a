// An input script from the fuzzer (the host's --input file). It parses, and then plays into the
// pointer state and reads back as written, or the error names the source and the line.
#include <fmt/format.h>

#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputScript.h"

using namespace engine;

namespace {

const char* Word(InputEventKind kind) {
  switch (kind) {
    case InputEventKind::Press: return "press";
    case InputEventKind::Move: return "move";
    case InputEventKind::Release: return "release";
    case InputEventKind::Touches: return "touches";
  }
  return "?";
}

std::string Write(const std::vector<InputEvent>& events) {
  std::string out;
  for (const InputEvent& e : events)
    out += e.kind == InputEventKind::Touches ? fmt::format("{} touches {}\n", e.frame, e.touches)
                                             : fmt::format("{} {} {} {}\n", e.frame, Word(e.kind), e.x, e.y);
  return out;
}

bool SameEvents(const std::vector<InputEvent>& a, const std::vector<InputEvent>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].frame != b[i].frame || a[i].kind != b[i].kind || a[i].x != b[i].x || a[i].y != b[i].y ||
        a[i].touches != b[i].touches)
      return false;
  return true;
}

// Hands the script's pointer events straight to Input, as the engine's input phase does.
struct ToInput final : PlatformEvents {
  void Pointer(const PointerEvent& event) override { Input::OnPointerEvent(event); }
  void QuitRequested() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  InputScriptResult result = InputScript::Parse(text, "storm.txt");
  if (!result.script) {
    fuzz::Expect(result.error.rfind("storm.txt:", 0) == 0 && result.error.size() > 12,
                 "the error names the script and the line: " + result.error);
    return 0;
  }
  fuzz::Expect(result.error.empty(), "a script that parses has no error");
  InputScript& script = *result.script;
  const auto& events = script.Events();
  for (size_t i = 0; i < events.size(); ++i) {
    fuzz::Expect(events[i].frame >= 1 && (i == 0 || events[i - 1].frame <= events[i].frame), "frames from 1, in order");
    fuzz::Expect(std::isfinite(events[i].x) && std::isfinite(events[i].y), "pointer positions are numbers");
    fuzz::Expect(events[i].touches >= 0, "touch counts are not negative");
  }
  // Written out again, the events read back the same.
  InputScriptResult again = InputScript::Parse(Write(events), "again.txt");
  fuzz::Expect(again.script && SameEvents(again.script->Events(), events), "the events read back as written");

  Input::Reset();
  Input::SetScreenHeight(960);
  ToInput toInput;
  for (const InputEvent& e : events) {
    Input::BeginFrame();
    script.Play(e.frame, toInput);
    const Vector3 p = Input::MousePosition();
    fuzz::Expect(std::isfinite(p.x) && std::isfinite(p.y), "the pointer is somewhere");
    fuzz::Expect(Input::TouchCount() >= 0, "the touch count is not negative");
  }
  return 0;
}
