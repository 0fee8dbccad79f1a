#pragma once
// The engine log: three levels, an optional context object, and sinks. Tests install a
// LogCapture to read what was logged; by default lines go to standard error.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel level);

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string message;
  std::string contextName;  // name of the context object at the time of the call, empty if none
  const Object* context = nullptr;  // identity only; never dereference after the call
};

class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Info(std::string_view message, const Object* context = nullptr);
  static void Warning(std::string_view message, const Object* context = nullptr);
  static void Error(std::string_view message, const Object* context = nullptr);
  static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

  // Caught exceptions at a boundary: logged as an error naming where it was caught.
  static void Exception(const std::exception& e, std::string_view where, const Object* context = nullptr);

  // Returns an id for RemoveSink. While any sink is installed, the console sink still writes
  // unless SetConsoleEnabled(false).
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  static void SetConsoleEnabled(bool enabled);
  static bool ConsoleEnabled();
};

// Collects every log entry written while it lives. Console output is muted meanwhile.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  std::vector<std::string> Messages() const;
  std::vector<std::string> Messages(LogLevel level) const;
  bool Contains(LogLevel level, std::string_view message) const;
  bool ContainsSubstring(std::string_view part) const;
  size_t Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<LogEntry> entries_;
  int sinkId_ = 0;
  bool wasConsole_ = true;
};

}  // namespace engine
