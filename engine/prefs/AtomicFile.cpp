/*
 * Builds the new contents in a sibling file and moves it over the target only once every earlier
 * step has succeeded. Each step gives back nothing on success or a message on failure, and the
 * first message ends the write. The temporary name is fixed for a target, so two writes of one
 * file must not overlap.
 */
#include "engine/prefs/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <memory>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace engine {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr OpenForWriting(const std::filesystem::path& path) {
#ifdef _WIN32
  // The path is wide on Windows, so it goes to the wide open call without a conversion that could
  // lose characters.
  return FilePtr(_wfopen(path.c_str(), L"wb"));
#else
  return FilePtr(std::fopen(path.c_str(), "wb"));
#endif
}

// fflush only reaches the OS; the rename must not become durable before the data does.
bool SyncToDisk(std::FILE* f) {
#ifdef _WIN32
  return _commit(_fileno(f)) == 0;
#else
  return fsync(fileno(f)) == 0;
#endif
}

void RemoveQuietly(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

std::optional<std::string> WriteContents(const std::filesystem::path& path, std::string_view contents) {
  FilePtr f = OpenForWriting(path);
  if (!f) return fmt::format("cannot create '{}': {}", path.string(), std::strerror(errno));
  // The order matters: stdio's buffer, then the OS, then the disk. Empty contents pass, since 0
  // bytes written equals size 0, and give an empty file.
  bool ok = std::fwrite(contents.data(), 1, contents.size(), f.get()) == contents.size() &&
            std::fflush(f.get()) == 0 && SyncToDisk(f.get());
  // Taken before fclose, which may change errno.
  int writeErrno = errno;
  // release() keeps FileCloser from closing the file a second time. A failed close fails the
  // write, but an earlier error keeps its own errno.
  if (std::fclose(f.release()) != 0 && ok) {
    ok = false;
    writeErrno = errno;
  }
  if (ok) return std::nullopt;
  RemoveQuietly(path);
  return fmt::format("cannot write '{}': {}", path.string(), std::strerror(writeErrno));
}

std::optional<std::string> RunHook(const AtomicFile::BeforeRename& hook, const std::filesystem::path& temp) {
  if (!hook) return std::nullopt;
  // A throw becomes a message here so that Write still gets to remove the temporary file.
  try {
    hook(temp);
  } catch (const std::exception& e) {
    return fmt::format("aborted before rename: {}", e.what());
  } catch (...) {
    return std::string("aborted before rename");
  }
  return std::nullopt;
}

std::optional<std::string> Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  if (ec) return fmt::format("cannot rename '{}' to '{}': {}", from.string(), to.string(), ec.message());
  return std::nullopt;
}

}  // namespace

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& file) {
  // For example, "prefs" gives "prefs.tmp": the same folder, so the rename need not cross file
  // systems.
  std::filesystem::path temp = file;
  temp += ".tmp";
  return temp;
}

std::optional<std::string> AtomicFile::Write(const std::filesystem::path& file, std::string_view contents,
                                             const BeforeRename& beforeRename) {
  const std::filesystem::path temp = TempPathFor(file);
  // WriteContents removes its own partial file, so returning here leaves nothing behind; later
  // failures are cleaned up below.
  if (auto error = WriteContents(temp, contents)) return error;
  auto error = RunHook(beforeRename, temp);
  if (!error) error = Rename(temp, file);
  if (error) RemoveQuietly(temp);
  return error;
}

}  // namespace engine
