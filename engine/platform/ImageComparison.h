#pragma once
// How far two images are apart, for screenshot tests with a tolerance.
#include <string>

#include "engine/platform/Image.h"

namespace engine {

struct ImageDifference {
  bool sameSize = false;
  double differingShare = 1.0;   // share of pixels with a channel further apart than the tolerance
  int maxChannelDifference = 255;  // over all pixels and the four channels
  std::string Describe() const;
};

// `tolerance`: the largest channel difference (0-255) that still counts as the same pixel.
ImageDifference CompareImages(const Image& actual, const Image& expected, int tolerance);

}  // namespace engine
