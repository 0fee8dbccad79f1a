/*
 * Reads a text of pointer events into a list sorted by frame, then hands them out frame by frame.
 * Parse cuts the text into lines and words, and ParseEvent checks each line; the first bad line
 * ends the parse with its location. Play moves the cursor next_ forward through the list and keeps
 * the pointer's last position and touch count in pointer_, so each call continues from the one
 * before.
 */
#include "engine/platform/InputScript.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/FromChars.h"

namespace engine {
namespace {

// The words are views into `line`, so they are valid only as long as its text. Counting '\r' as a
// blank lets files with Windows line ends parse alike.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

template <typename T>
bool ParseNumber(std::string_view word, T& out) {
  // The whole word must be used up, so "12px" is no number.
  const char* end = word.data() + word.size();
  auto [ptr, ec] = engine::FromChars(word.data(), end, out);
  return ec == std::errc() && ptr == end;
}

std::optional<InputEventKind> KindFromWord(std::string_view word) {
  if (word == "press") return InputEventKind::Press;
  if (word == "move") return InputEventKind::Move;
  if (word == "release") return InputEventKind::Release;
  if (word == "touches") return InputEventKind::Touches;
  return std::nullopt;
}

// Returns an error message without the location, empty when the line is good.
std::string ParseEvent(const std::vector<std::string_view>& words, InputEvent& event) {
  // Parse skips lines without words, so words[0] exists here; the other words are read only after
  // a check of the count.
  if (!ParseNumber(words[0], event.frame) || event.frame < 1) {
    return fmt::format("frame '{}' is not a frame number >= 1", words[0]);
  }
  if (words.size() < 2) return "missing event after the frame (press, move, release or touches)";
  auto kind = KindFromWord(words[1]);
  if (!kind) return fmt::format("unknown event '{}'; expected press, move, release or touches", words[1]);
  event.kind = *kind;
  if (event.kind == InputEventKind::Touches) {
    if (words.size() != 3) return "'touches' takes one count: FRAME touches N";
    if (!ParseNumber(words[2], event.touches) || event.touches < 0) {
      return fmt::format("touch count '{}' is not a whole number >= 0", words[2]);
    }
    return {};
  }
  if (words.size() != 4) return fmt::format("'{}' takes two pixel coordinates: FRAME {} X Y", words[1], words[1]);
  // "nan" and "inf" parse as floats but are no place on or off the screen.
  if (!ParseNumber(words[2], event.x) || !ParseNumber(words[3], event.y) || !std::isfinite(event.x) ||
      !std::isfinite(event.y)) {
    return fmt::format("coordinates '{} {}' are not numbers", words[2], words[3]);
  }
  return {};
}

}  // namespace

InputScriptResult InputScript::Parse(std::string_view text, std::string_view sourceName) {
  InputScript script;
  int lineNumber = 0;
  size_t pos = 0;
  // The <= also takes a last line that has no newline. After a final newline it sees one more
  // empty line, which is skipped; an empty text gives a valid, empty script.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    line = line.substr(0, line.find('#'));
    auto words = SplitWords(line);
    if (words.empty()) continue;
    InputEvent event;
    std::string error = ParseEvent(words, event);
    // Play and LastFrame depend on this order. Equal frames are allowed and keep their file order.
    if (error.empty() && !script.events_.empty() && event.frame < script.events_.back().frame) {
      error = fmt::format("frame {} comes after frame {}; events must be in frame order", event.frame,
                          script.events_.back().frame);
    }
    if (!error.empty()) return {std::nullopt, fmt::format("{}:{}: {}", sourceName, lineNumber, error)};
    script.events_.push_back(event);
  }
  return {std::move(script), {}};
}

InputScriptResult InputScript::Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, fmt::format("cannot read the input script '{}'", path.string())};
  std::ostringstream text;
  text << in.rdbuf();
  // The temporary string lives until Parse returns, and the events hold numbers rather than views
  // into it.
  return Parse(text.str(), path.string());
}

int InputScript::LastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

void InputScript::Append(const InputScript& later) {
  // Starting on the last frame itself is allowed. The check comes before the insert, so a throw
  // leaves the script unchanged. After DiscardPlayed has emptied the list LastFrame is 0, and any
  // parsed script fits.
  if (!later.events_.empty() && later.events_.front().frame < LastFrame())
    throw std::logic_error(fmt::format("input for frame {} added after frame {}", later.events_.front().frame,
                                       LastFrame()));
  events_.insert(events_.end(), later.events_.begin(), later.events_.end());
}

void InputScript::DiscardPlayed() {
  // next_ is the index of the first event not yet played, so it becomes 0 once those before it are
  // gone. pointer_ is kept, and later events carry on from the same position.
  events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(next_));
  next_ = 0;
}

void InputScript::Play(int frame, PlatformEvents& out) {
  while (next_ < events_.size() && events_[next_].frame < frame) ++next_;  // frames skipped by the caller
  // With events at frames 1, 3 and 3, Play(3) after Play(1) reports the last two and leaves next_
  // at the end.
  for (; next_ < events_.size() && events_[next_].frame == frame; ++next_) {
    const InputEvent& e = events_[next_];
    if (e.kind == InputEventKind::Touches) {
      // Each kind of line changes only its own fields: after "5 press 10 20", "6 touches 2"
      // reports a move at 10, 20 with 2 touches.
      pointer_.action = PointerAction::Move;
      pointer_.touches = e.touches;
    } else {
      pointer_.action = e.kind == InputEventKind::Press     ? PointerAction::Press
                        : e.kind == InputEventKind::Release ? PointerAction::Release
                                                            : PointerAction::Move;
      pointer_.x = e.x;
      pointer_.y = e.y;
    }
    out.Pointer(pointer_);
  }
}

}  // namespace engine
