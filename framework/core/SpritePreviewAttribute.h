#pragma once

namespace Solvane {

// Marks a sprite field for an inspector preview of the given size. There is no inspector at run
// time, so nothing reads it there; it is kept for tools.
class SpritePreviewAttribute {
 public:
  explicit SpritePreviewAttribute(float previewSize) : size(previewSize) {}
  float size;
};

}  // namespace Solvane
