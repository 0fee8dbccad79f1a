#include "engine/platform/GoldenImage.h"

#include <fmt/format.h>

#include <system_error>

#include "engine/log/Log.h"
#include "engine/platform/ImageComparison.h"

namespace engine {

std::filesystem::path GoldenImage::ActualPathFor(const std::filesystem::path& reference) {
  std::filesystem::path path = reference;
  return path.replace_filename(reference.stem().string() + ".actual.png");
}

GoldenResult GoldenImage::Check(const Image& actual, const std::filesystem::path& reference,
                                const GoldenTolerance& tolerance) {
  GoldenResult result;
  std::error_code ec;
  if (!std::filesystem::exists(reference, ec)) {
    std::filesystem::create_directories(reference.parent_path(), ec);
    result.created = actual.SavePng(reference);
    result.passed = result.created;
    result.message = result.created ? fmt::format("created the reference image '{}'", reference.string())
                                    : fmt::format("could not write the reference image '{}'", reference.string());
    return result;
  }
  std::optional<Image> expected = Image::LoadPng(reference);
  if (!expected) {
    result.message = fmt::format("cannot read the reference image '{}'", reference.string());
    return result;
  }
  ImageDifference diff = CompareImages(actual, *expected, tolerance.channel);
  result.passed = diff.sameSize && diff.differingShare <= tolerance.differingShare;
  const std::filesystem::path actualPath = ActualPathFor(reference);
  if (result.passed) {
    std::filesystem::remove(actualPath, ec);  // a stale one from an earlier failure misleads
    return result;
  }
  actual.SavePng(actualPath);
  result.message = fmt::format("'{}' does not match: {} (allowed {:.3f}% beyond {}); actual image written to '{}'",
                               reference.string(), diff.Describe(), tolerance.differingShare * 100.0,
                               tolerance.channel, actualPath.string());
  return result;
}

}  // namespace engine
