/*
 * Compares a rendered image with a stored PNG and decides what to write. A missing reference is
 * handled first, then an unreadable one, then the pixel comparison. Compare mode leaves the
 * reference alone and saves the actual image beside it, while Update mode replaces a reference
 * that is missing or differs.
 */
#include "engine/platform/GoldenImage.h"

#include <fmt/format.h>

#include <optional>
#include <system_error>

#include "engine/platform/ImageComparison.h"

namespace engine {
namespace {

GoldenResult WriteReference(const Image& actual, const std::filesystem::path& reference, const std::string& why) {
  std::error_code ec;
  // The error is not examined here; the result depends on whether the save succeeds.
  std::filesystem::create_directories(reference.parent_path(), ec);
  GoldenResult result;
  result.written = actual.SavePng(reference);
  // A written reference counts as a pass, so an update run fails only where saving or reading
  // does.
  result.passed = result.written;
  result.message = result.written ? fmt::format("wrote the reference image '{}' ({})", reference.string(), why)
                                  : fmt::format("could not write the reference image '{}'", reference.string());
  return result;
}

}  // namespace

std::filesystem::path GoldenImage::ActualPathFor(const std::filesystem::path& reference) {
  std::filesystem::path path = reference;
  // For shots/menu.png this gives shots/menu.actual.png.
  return path.replace_filename(reference.stem().string() + ".actual.png");
}

GoldenResult GoldenImage::Check(const Image& actual, const std::filesystem::path& reference,
                                const GoldenTolerance& tolerance, GoldenMode mode) {
  std::error_code ec;
  const std::filesystem::path actualPath = ActualPathFor(reference);
  GoldenResult result;
  if (!std::filesystem::exists(reference, ec)) {
    if (mode == GoldenMode::Update) return WriteReference(actual, reference, "there was none");
    actual.SavePng(actualPath);
    result.message = fmt::format(
        "there is no reference image '{}'; the actual image is written to '{}' (run with UPDATE_GOLDEN=1 to keep it "
        "as the reference)",
        reference.string(), actualPath.string());
    return result;
  }
  std::optional<Image> expected = Image::LoadPng(reference);
  // Fails in both modes, so Update does not overwrite a file that exists but cannot be read.
  if (!expected) {
    result.message = fmt::format("cannot read the reference image '{}'", reference.string());
    return result;
  }
  ImageDifference diff = CompareImages(actual, *expected, tolerance.channel);
  // Different sizes fail whatever the tolerance; with the default share of 0 a single pixel beyond
  // the channel tolerance fails too.
  result.passed = diff.sameSize && diff.differingShare <= tolerance.differingShare;
  if (result.passed) {
    std::filesystem::remove(actualPath, ec);  // a stale one from an earlier failure misleads
    return result;
  }
  // Reached only on a mismatch, so an update run leaves matching references untouched on disk.
  if (mode == GoldenMode::Update) {
    std::filesystem::remove(actualPath, ec);
    return WriteReference(actual, reference, diff.Describe());
  }
  actual.SavePng(actualPath);
  // The share is a fraction, shown as a percentage: 0.001 prints as 0.100%.
  result.message = fmt::format("'{}' does not match: {} (allowed {:.3f}% beyond {}); actual image written to '{}'",
                               reference.string(), diff.Describe(), tolerance.differingShare * 100.0,
                               tolerance.channel, actualPath.string());
  return result;
}

}  // namespace engine
