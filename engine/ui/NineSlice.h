#pragma once
// Panels drawn from one sprite: the corners keep their size, the edges stretch along one axis
// and the middle along both. Borders shrink evenly when the rectangle is smaller than they are.
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/platform/PixelRect.h"

namespace engine {

struct SlicePiece {
  PixelRect source;  // texture pixels from the top-left
  Rect local;        // in the rectangle's local space, y up
  bool centre = false;  // the middle piece, stretched along both axes
};

class NineSlice {
 public:
  // `border` is left, bottom, right, top in sprite pixels; `unitsPerPixel` turns them into
  // local units. Empty pieces are left out.
  static std::vector<SlicePiece> Pieces(const PixelRect& source, const Vector4& border, const Rect& local,
                                        float unitsPerPixel);
};

}  // namespace engine
