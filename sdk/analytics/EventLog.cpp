/*
 * Holds one output stream and its path in a single function-local state. Open starts by closing
 * whatever was open, so at most one file is written at a time. Lines appended before a successful
 * Open, or after Close, are dropped rather than queued.
 */
#include "sdk/analytics/EventLog.h"

#include <fstream>
#include <system_error>

#include "engine/core/StaticState.h"
#include "engine/log/Log.h"

namespace Sdk {
namespace {

struct State {
  std::filesystem::path path;
  std::ofstream out;
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

bool EventLog::Open(const std::filesystem::path& file) {
  Close();
  std::error_code ignored;
  // A folder that cannot be created is not reported here; the open below then fails and gives the
  // warning.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
  State& state = Current();
  state.out.open(file, std::ios::out | std::ios::app | std::ios::binary);
  if (!state.out) {
    engine::Log::Warning("SDK event log could not be opened at " + file.string() + "; events are not written");
    // Close has already emptied the path, so after a failure FilePath is empty too.
    state.out = std::ofstream();
    return false;
  }
  state.path = file;
  return true;
}

void EventLog::Close() {
  State& state = Current();
  if (state.out.is_open()) state.out.close();
  state.out = std::ofstream();
  state.path.clear();
}

bool EventLog::IsOpen() { return Current().out.is_open(); }

std::filesystem::path EventLog::FilePath() { return Current().path; }

void EventLog::Append(const engine::Json& line) {
  State& state = Current();
  if (!state.out.is_open()) return;
  // Replacement of invalid UTF-8 keeps one bad string from throwing inside the game's call.
  state.out << line.dump(-1, ' ', false, engine::Json::error_handler_t::replace) << '\n';
  state.out.flush();
}

void EventLog::ResetForTests() { Close(); }

ENGINE_STATIC_RESET(EventLog, &EventLog::ResetForTests)

}  // namespace Sdk
