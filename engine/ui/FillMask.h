#pragma once
// The share of each pixel a fill covers, computed on the CPU: the renderer draws rectangles
// only, so a partly filled image is drawn from a copy of its pixels with the rest faded out.
// Edges are smoothed over about one pixel.
#include "engine/platform/Image.h"
#include "engine/ui/ImageFill.h"

namespace engine {

class FillMask {
 public:
  // Coverage 0..1 of the pixel centred at (u, v) in 0..1 across the image (v up), for an image
  // of `width` by `height` pixels.
  static float Coverage(const FillSettings& fill, float u, float v, int width, int height);
  // `source` with every pixel's alpha scaled by its coverage.
  static Image Apply(const Image& source, const FillSettings& fill);
};

}  // namespace engine
