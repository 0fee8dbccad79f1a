#pragma once
// Where the stand-in SDKs leave a trace of what the game sent them in a real run: one compact
// JSON object per line, appended to a file in the data folder. Nothing is written until opened.
#include <filesystem>

#include "engine/data/Json.h"

namespace Sdk {

class EventLog {
 public:
  EventLog() = delete;

  // Appends to `file` from now on (its folder is created); a file that cannot be opened is
  // reported once and the log stays closed.
  static bool Open(const std::filesystem::path& file);
  static void Close();
  static bool IsOpen();
  static std::filesystem::path FilePath();

  // Flushed line by line, so a killed process keeps what it sent.
  static void Append(const engine::Json& line);

  static void ResetForTests();
};

}  // namespace Sdk
