#pragma once
// How a filled image shows part of itself. The origin's meaning depends on the method.
namespace engine {

enum class ImageType { Simple, Sliced, Filled };

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
// Radial90 turns about a corner.
enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
// Radial180 turns about the middle of an edge.
enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
// Radial360 turns about the centre, starting from the middle of an edge.
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

struct FillSettings {
  FillMethod method = FillMethod::Radial360;
  float amount = 1.0f;
  int origin = 0;  // one of the Origin enums above, as a number
  bool clockwise = true;
  bool operator==(const FillSettings&) const = default;
};

}  // namespace engine
