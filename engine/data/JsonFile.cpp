#include "engine/data/JsonFile.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/data/AssetPath.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonReader.h"

namespace engine {
namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] parse error at line 1, column 2: ".
std::string Reason(const std::string& what) {
  auto colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// The file text, read into one buffer kept for the next file: start-up reads hundreds of
// small files, and a stream costs more to set up than such a file costs to read.
std::string& TextBuffer() {
  static std::string buffer;
  return buffer;
}

// The whole file in one read of its known size. Nothing when no regular file is there; errors
// name the file by shownPath(), made only for them.
template <class ShownPath>
std::optional<std::string_view> ReadText(int fd, const ShownPath& shownPath, const std::string& displayName) {
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw DataError(displayName, "", fmt::format("cannot open the file ({})", shownPath()));
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string& text = TextBuffer();
  text.resize(static_cast<size_t>(info.st_size));
  size_t filled = 0;
  while (filled < text.size()) {
    const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      throw DataError(displayName, "", fmt::format("cannot read the file ({})", shownPath()));
    }
    if (got == 0) break;  // cut short since the stat
    filled += static_cast<size_t>(got);
  }
  ::close(fd);
  return std::string_view(text.data(), filled);
}

// Not blocking, so a pipe of that name cannot hang the load; only a regular file is read.
constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;

}  // namespace

Json JsonFile::Read(const std::filesystem::path& file, const std::string& displayName) {
  std::optional<Json> doc = ReadIfPresent(file, displayName);
  if (!doc) throw DataError(displayName, "", fmt::format("cannot open the file ({})", file.generic_string()));
  return std::move(*doc);
}

std::optional<Json> JsonFile::ReadIfPresent(const std::filesystem::path& file, const std::string& displayName) {
  std::optional<std::string_view> text =
      ReadText(::open(file.c_str(), kOpenFlags), [&] { return file.generic_string(); }, displayName);
  if (!text) return std::nullopt;
  return Parse(*text, displayName);
}

std::optional<Json> JsonFile::ReadAssetIfPresent(const std::string& path, const std::string& displayName) {
  std::optional<std::string_view> text = ReadText(
      AssetPath::Open(path, kOpenFlags), [&] { return AssetPath::Absolute(path).generic_string(); }, displayName);
  if (!text) return std::nullopt;
  return Parse(*text, displayName);
}

Json JsonFile::Parse(std::string_view text, const std::string& displayName) {
  static JsonReader reader;
  Json doc;
  if (reader.Read(text, doc)) return doc;
  try {
    // From a string, as the rest of the program parses, so the library's parser is built once.
    return Json::parse(std::string(text));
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
