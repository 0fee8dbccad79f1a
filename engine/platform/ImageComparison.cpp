/*
 * Measures how far apart two images are by walking both byte buffers in step, and words the result
 * for a test message.
 */
#include "engine/platform/ImageComparison.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

std::string ImageDifference::Describe() const {
  if (!sameSize) return "the images differ in size";
  return fmt::format("{:.3f}% of the pixels differ, by at most {} in a channel", differingShare * 100.0,
                     maxChannelDifference);
}

ImageDifference CompareImages(const Image& actual, const Image& expected, int tolerance) {
  ImageDifference result;
  // The defaults of the result already describe a complete mismatch: share 1.0 and difference 255.
  if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) return result;
  result.sameSize = true;
  result.maxChannelDifference = 0;
  const auto& a = actual.Bytes();
  const auto& e = expected.Bytes();
  size_t differing = 0;
  for (size_t i = 0; i < a.size(); i += 4) {
    int pixelMax = 0;
    for (size_t c = 0; c < 4; ++c) {
      pixelMax = std::max(pixelMax, std::abs(int(a[i + c]) - int(e[i + c])));
    }
    result.maxChannelDifference = std::max(result.maxChannelDifference, pixelMax);
    // A pixel counts once however many of its channels are off. The limit is inclusive: with
    // tolerance 2, a difference of 2 passes and 3 counts.
    if (pixelMax > tolerance) ++differing;
  }
  const size_t pixels = a.size() / 4;
  result.differingShare = pixels == 0 ? 0.0 : static_cast<double>(differing) / pixels;
  return result;
}

}  // namespace engine
