/*
 * Builds the exception's message from file, field path and detail, leaving out empty parts:
 * "a.json", "" and "bad" give "a.json: bad".
 */
#include "engine/data/DataError.h"

namespace engine {
namespace {

std::string Compose(const std::string& file, const std::string& path, const std::string& detail) {
  std::string out = file;
  if (!path.empty()) out += (out.empty() ? "" : ": ") + path;
  if (!detail.empty()) out += (out.empty() ? "" : ": ") + detail;
  return out;
}

}  // namespace

// The base class is constructed first, so Compose reads the three strings before they are moved
// into the members.
DataError::DataError(std::string file, std::string fieldPath, std::string detail)
    : std::runtime_error(Compose(file, fieldPath, detail)),
      file_(std::move(file)),
      fieldPath_(std::move(fieldPath)),
      detail_(std::move(detail)) {}

}  // namespace engine
