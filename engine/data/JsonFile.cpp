#include "engine/data/JsonFile.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/data/DataError.h"

namespace engine {
namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 1, column 2: ".
std::string Reason(const std::string& what) {
  auto colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// The whole file in one read of its known size: start-up reads hundreds of small files, and a
// stream costs more to set up than such a file costs to read.
std::optional<std::string> ReadText(const std::filesystem::path& file, const std::string& displayName) {
  // Not blocking, so a pipe of that name cannot hang the load; only a regular file is read.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw DataError(displayName, "", fmt::format("cannot open the file ({})", file.generic_string()));
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string text(static_cast<size_t>(info.st_size), '\0');
  size_t filled = 0;
  while (filled < text.size()) {
    const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      throw DataError(displayName, "", fmt::format("cannot read the file ({})", file.generic_string()));
    }
    if (got == 0) break;  // cut short since the stat
    filled += static_cast<size_t>(got);
  }
  ::close(fd);
  text.resize(filled);
  return text;
}

}  // namespace

Json JsonFile::Read(const std::filesystem::path& file, const std::string& displayName) {
  std::optional<Json> doc = ReadIfPresent(file, displayName);
  if (!doc) throw DataError(displayName, "", fmt::format("cannot open the file ({})", file.generic_string()));
  return std::move(*doc);
}

std::optional<Json> JsonFile::ReadIfPresent(const std::filesystem::path& file, const std::string& displayName) {
  std::optional<std::string> text = ReadText(file, displayName);
  if (!text) return std::nullopt;
  return Parse(*text, displayName);
}

Json JsonFile::Parse(const std::string& text, const std::string& displayName) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    size_t line = 1, column = 1;
    size_t end = std::min(e.byte == 0 ? 0 : e.byte - 1, text.size());
    for (size_t i = 0; i < end; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw DataError(displayName, "", fmt::format("bad JSON at line {}, column {}: {}", line, column, Reason(e.what())));
  } catch (const Json::out_of_range& e) {
    // A number too large for a double; nlohmann gives no position for it.
    std::string what = e.what();
    throw DataError(displayName, "", "bad JSON: " + what.substr(what.find("] ") + 2));
  }
}

}  // namespace engine
