#pragma once
// A sprite (or a plain colour) filling its RectTransform: stretched, nine-sliced for panels,
// or partly filled (horizontal, vertical or radial) for bars and countdowns. Plain colours, and
// nine-slice centres of one colour, are drawn as blended fills.
#include <optional>

#include "engine/core/Ref.h"
#include "engine/data/DataFriend.h"
#include "engine/math/Vector4.h"
#include "engine/platform/Texture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"

namespace engine {

class UIImage : public Graphic {
 public:
  Sprite* sprite() const { return sprite_.get(); }
  void setSprite(Ref<Sprite> sprite) { sprite_ = std::move(sprite); }
  ImageType type() const { return type_; }
  void setType(ImageType type) { type_ = type; }

  FillMethod fillMethod() const { return fill_.method; }
  void setFillMethod(FillMethod method) { fill_.method = method; }
  // 0..1; only a Filled image shows it.
  float fillAmount() const { return fill_.amount; }
  void setFillAmount(float amount);
  int fillOrigin() const { return fill_.origin; }
  void setFillOrigin(int origin) { fill_.origin = origin; }
  bool fillClockwise() const { return fill_.clockwise; }
  void setFillClockwise(bool clockwise) { fill_.clockwise = clockwise; }

  // Nine-slice borders in sprite pixels: left, bottom, right, top.
  Vector4 border() const { return border_; }
  void setBorder(const Vector4& border) { border_ = border; }
  // Canvas units per sprite pixel of the borders.
  float pixelsPerUnitMultiplier() const { return borderScale_; }
  void setPixelsPerUnitMultiplier(float scale) { borderScale_ = scale; }

  // The rectangle takes the sprite's size in pixels.
  void SetNativeSize();

  void Draw(const UIDrawContext& context) override;

 private:
  ENGINE_DATA_FRIEND(UIImage)
  void DrawSimple(const UIDrawContext& context, const RectTransform& rt);
  void DrawSliced(const UIDrawContext& context, const RectTransform& rt);
  void DrawFilled(const UIDrawContext& context, const RectTransform& rt);
  Texture FilledTexture(const UIDrawContext& context, const ScreenQuad& quad);
  std::optional<Rgba8> PlainCentre(const Sprite& sprite, const PixelRect& source);

  Ref<Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  FillSettings fill_;
  Vector4 border_ = Vector4::zero;
  float borderScale_ = 1.0f;

  // The masked copy for the fill it was made for, on the renderer it was made on.
  struct FilledCache {
    Texture texture;
    FillSettings fill;
    const Sprite* sprite = nullptr;
    int width = 0, height = 0;
    const Renderer2D* owner = nullptr;
  } filled_;

  // Whether the nine-slice centre of the sprite it was made for is one plain colour.
  struct PlainCentreCache {
    const Sprite* sprite = nullptr;
    const Image* image = nullptr;
    PixelRect source;
    std::optional<Rgba8> colour;
  } plainCentre_;
};

}  // namespace engine
