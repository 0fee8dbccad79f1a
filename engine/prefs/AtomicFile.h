#pragma once
// Replaces a file so that a crash leaves either the old or the new contents, never a mix:
// write a sibling temporary file, flush it to disk, then rename it over the target.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  // Runs after the temporary file is complete and before the rename; a throw aborts the write.
  using BeforeRename = std::function<void(const std::filesystem::path& tempFile)>;

  // Returns the reason on failure; the target is then untouched and no temporary file remains.
  static std::optional<std::string> Write(const std::filesystem::path& file, std::string_view contents,
                                          const BeforeRename& beforeRename = {});

  static std::filesystem::path TempPathFor(const std::filesystem::path& file);
};

}  // namespace engine
