/*
 * Delivers each message to standard error and to the installed sinks, on the calling thread; all
 * the logging calls end in Write. The console flag and the sinks live in one process-wide table
 * behind a mutex, held only while the table is read or changed. LogCapture is built on the same
 * calls: it mutes the console and adds a sink that stores entries, then undoes both when
 * destroyed.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <mutex>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

struct SinkTable {
  std::mutex mutex;
  std::vector<std::pair<int, Log::Sink>> sinks;
  // Ids only count up and are not reused, so removing an id twice cannot hit another sink.
  int nextId = 1;
  bool console = true;
};

SinkTable& Table() {
  static SinkTable table;
  return table;
}

}  // namespace

std::string_view ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
  // The name is copied now so that a stored entry stays readable after the context object is gone.
  LogEntry entry{level, std::string(message), context ? context->name() : std::string(), context};
  std::vector<Sink> sinks;
  bool console;
  {
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    console = t.console;
    // Sinks are copied under the lock and called after it is released. The mutex is not recursive,
    // so a sink that logs or adds or removes sinks would otherwise deadlock. A sink removed after
    // the copy still gets this entry.
    for (auto& [id, sink] : t.sinks) sinks.push_back(sink);
  }
  if (console) {
    if (entry.contextName.empty())
      std::fprintf(stderr, "[%s] %s\n", ToString(level).data(), entry.message.c_str());
    else
      std::fprintf(stderr, "[%s] %s (%s)\n", ToString(level).data(), entry.message.c_str(),
                   entry.contextName.c_str());
  }
  // Sinks run in the order they were added; an exception from one skips the rest and reaches the
  // caller.
  for (auto& sink : sinks) sink(entry);
}

void Log::Exception(const std::exception& e, std::string_view where, const Object* context) {
  std::string message(where);
  message += ": ";
  message += e.what();
  Write(LogLevel::Error, message, context);
}

int Log::AddSink(Sink sink) {
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  int id = t.nextId++;
  t.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  std::erase_if(t.sinks, [id](auto& s) { return s.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  t.console = enabled;
}

bool Log::ConsoleEnabled() {
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  return t.console;
}

LogCapture::LogCapture() {
  // Read before muting, so that nested captures unwind properly: the inner one saves and restores
  // false, the outer one then restores true. They must end in reverse order of creation.
  wasConsole_ = Log::ConsoleEnabled();
  Log::SetConsoleEnabled(false);
  // The sink holds `this`, so the capture must stay at one address and remove the sink before it
  // dies.
  sinkId_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() {
  Log::RemoveSink(sinkId_);
  Log::SetConsoleEnabled(wasConsole_);
}

std::vector<std::string> LogCapture::Messages() const {
  std::vector<std::string> out;
  for (auto& e : entries_) out.push_back(e.message);
  return out;
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
  std::vector<std::string> out;
  for (auto& e : entries_)
    if (e.level == level) out.push_back(e.message);
  return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
  for (auto& e : entries_)
    if (e.level == level && e.message == message) return true;
  return false;
}

bool LogCapture::ContainsSubstring(std::string_view part) const {
  for (auto& e : entries_)
    if (e.message.find(part) != std::string::npos) return true;
  return false;
}

size_t LogCapture::Count(LogLevel level) const {
  size_t n = 0;
  for (auto& e : entries_) n += e.level == level;
  return n;
}

namespace detail {
// A null `e` means there is no std::exception to quote, as after a catch (...).
void LogHandlerFailure(std::string_view where, const std::exception* e) {
  std::string message(where);
  message += ": ";
  message += e ? e->what() : "unknown exception";
  Log::Error(message);
}
}  // namespace detail

}  // namespace engine
