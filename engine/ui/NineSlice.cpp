/*
 * Cuts a sprite and its target rectangle into matching three-by-three grids and pairs the cells,
 * bottom row first.
 */
#include "engine/ui/NineSlice.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Three spans along one axis, cut at the two borders; `low`/`high` are the borders' sizes.
std::array<float, 4> Cuts(float start, float length, float low, float high) {
  // Borders of 40 and 20 on a length of 30 are halved to 20 and 10, so both inner cuts fall at
  // start + 20 and the middle span is empty.
  const float total = low + high;
  if (total > length && total > 0.0f) {
    low *= length / total;
    high *= length / total;
  }
  return {start, start + low, start + length - high, start + length};
}

}  // namespace

std::vector<SlicePiece> NineSlice::Pieces(const PixelRect& source, const Vector4& border, const Rect& local,
                                          float unitsPerPixel) {
  const int left = std::clamp(static_cast<int>(std::lround(border.x)), 0, source.width);
  const int bottom = std::clamp(static_cast<int>(std::lround(border.y)), 0, source.height);
  // Left and bottom are clamped first and the far borders get what remains: on a 10-pixel width, 8
  // and 5 become 8 and 2.
  const int right = std::clamp(static_cast<int>(std::lround(border.z)), 0, source.width - left);
  const int top = std::clamp(static_cast<int>(std::lround(border.w)), 0, source.height - bottom);
  const std::array<int, 4> sx{source.x, source.x + left, source.x + source.width - right, source.x + source.width};
  // Source rows run from the top; local rows from the bottom.
  const std::array<int, 4> sy{source.y + source.height, source.y + source.height - bottom, source.y + top, source.y};
  const auto lx = Cuts(local.xMin(), local.width, left * unitsPerPixel, right * unitsPerPixel);
  const auto ly = Cuts(local.yMin(), local.height, bottom * unitsPerPixel, top * unitsPerPixel);
  std::vector<SlicePiece> pieces;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      SlicePiece p;
      // sy falls as the row rises, so sy[row + 1] is the piece's upper edge. A source at y 0, 32
      // high, with bottom 8 and top 4 gives 32, 24, 4, 0, and row 0 starts at 24 with height 8.
      p.source = {sx[col], sy[row + 1], sx[col + 1] - sx[col], sy[row] - sy[row + 1]};
      p.local = Rect::MinMaxRect(lx[col], ly[row], lx[col + 1], ly[row + 1]);
      p.centre = row == 1 && col == 1;
      if (p.source.Empty() || p.local.width <= 0.0f || p.local.height <= 0.0f) continue;
      pieces.push_back(p);
    }
  }
  return pieces;
}

}  // namespace engine
