/*
 * Draws a sprite or a plain colour in one of three ways, chosen by type_. Sliced and filled images
 * fall back to DrawSimple when borders or fill make no difference. Each path maps local rectangles
 * to the screen through the context and applies color_ while drawing, so a change of colour leaves
 * the caches valid. Two caches avoid repeated pixel work: one holds the masked texture of a
 * partial fill, the other whether a nine-slice centre has a single colour.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/data/Registration.h"
#include "engine/ui/FillMask.h"
#include "engine/ui/NineSlice.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

TextureDrawOptions OptionsFor(const ScreenQuad& quad, const Color& tint) {
  TextureDrawOptions options;
  options.rotation = quad.rotation;
  options.tint = tint;
  return options;
}

// A quad that is not turned can be a blended fill: SDL's software renderer fills rectangles
// directly, while stretching a texture over them costs a scratch surface of the quad's size.
bool Upright(const ScreenQuad& quad) { return std::abs(std::remainder(quad.rotation, 360.0f)) < 1e-3f; }

Color Tinted(Rgba8 pixel, const Color& tint) {
  return {pixel.r / 255.0f * tint.r, pixel.g / 255.0f * tint.g, pixel.b / 255.0f * tint.b, pixel.a / 255.0f * tint.a};
}

// The one colour of every pixel in `r`, if they are all the same.
std::optional<Rgba8> PlainColour(const Image& image, const PixelRect& r) {
  // Without this check the first GetPixel would read a pixel that is not part of the rectangle.
  if (r.Empty()) return std::nullopt;
  const Rgba8 first = image.GetPixel(r.x, r.y);
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) {
      const Rgba8 p = image.GetPixel(x, y);
      if (p.r != first.r || p.g != first.g || p.b != first.b || p.a != first.a) return std::nullopt;
    }
  return first;
}

Image Crop(const Image& image, const PixelRect& r) {
  // A sprite that covers its whole image needs no pixel-by-pixel copy.
  if (r.x == 0 && r.y == 0 && r.width == image.Width() && r.height == image.Height()) return image;
  Image out(r.width, r.height);
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) out.SetPixel(x, y, image.GetPixel(r.x + x, r.y + y));
  return out;
}

}  // namespace

// Keeping the amount within 0..1 lets DrawFilled treat both ends as plain cases.
void UIImage::setFillAmount(float amount) { fill_.amount = Mathf::Clamp01(amount); }

void UIImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite()) return;
  const PixelRect r = sprite()->rect();
  // The anchors are brought together first, so that the size delta alone sets the size instead of
  // adding to a stretch between them.
  rt->setAnchorMax(rt->anchorMin());
  rt->setSizeDelta({static_cast<float>(r.width), static_cast<float>(r.height)});
}

void UIImage::Draw(const UIDrawContext& context) {
  const RectTransform* rt = rectTransform();
  if (!rt || color_.a <= 0.0f) return;
  switch (type_) {
    case ImageType::Simple: DrawSimple(context, *rt); break;
    case ImageType::Sliced: DrawSliced(context, *rt); break;
    case ImageType::Filled: DrawFilled(context, *rt); break;
  }
}

void UIImage::DrawSimple(const UIDrawContext& context, const RectTransform& rt) {
  const ScreenQuad quad = context.Quad(rt, rt.rect());
  Sprite* s = sprite();
  // A turned rectangle cannot be a direct fill, so it goes on to the white texture, tinted with
  // the same colour.
  if (!s && Upright(quad)) {
    context.target().FillRect(quad.rect, color_);
    return;
  }
  const Texture texture = s ? s->TextureFor(context.target()) : context.WhiteTexture();
  const PixelRect source = s ? s->rect() : PixelRect{};
  context.target().DrawTexture(texture, source, quad.rect, OptionsFor(quad, color_));
}

void UIImage::DrawSliced(const UIDrawContext& context, const RectTransform& rt) {
  Sprite* s = sprite();
  // Without borders there is nothing to keep unstretched, so one draw is enough.
  if (!s || border_ == Vector4::zero) {
    DrawSimple(context, rt);
    return;
  }
  const Texture texture = s->TextureFor(context.target());
  for (const SlicePiece& piece : NineSlice::Pieces(s->rect(), border_, rt.rect(), borderScale_)) {
    // Every piece is mapped separately through the same transform, so the pieces turn and scale
    // together.
    const ScreenQuad quad = context.Quad(rt, piece.local);
    if (piece.centre && Upright(quad)) {
      // Only the centre is examined; borders and corners are always drawn from the texture.
      if (const std::optional<Rgba8> plain = PlainCentre(*s, piece.source)) {
        context.target().FillRect(quad.rect, Tinted(*plain, color_));
        continue;
      }
    }
    context.target().DrawTexture(texture, piece.source, quad.rect, OptionsFor(quad, color_));
  }
}

// Looked at once per sprite and centre, not every frame.
std::optional<Rgba8> UIImage::PlainCentre(const Sprite& s, const PixelRect& source) {
  PlainCentreCache& c = plainCentre_;
  // The image pointer is part of the check, so a sprite whose image appears or is replaced later
  // is scanned again. While there is no image the answer is empty and the centre is drawn as a
  // texture.
  const bool current = c.sprite == &s && c.image == s.image() && c.source.x == source.x && c.source.y == source.y &&
                       c.source.width == source.width && c.source.height == source.height;
  if (!current) {
    c.sprite = &s;
    c.image = s.image();
    c.source = source;
    c.colour = c.image ? PlainColour(*c.image, source) : std::nullopt;
  }
  return c.colour;
}

void UIImage::DrawFilled(const UIDrawContext& context, const RectTransform& rt) {
  if (fill_.amount <= 0.0f) return;
  // A full fill masks nothing, so the sprite's own texture serves and no copy is made.
  if (fill_.amount >= 1.0f) {
    DrawSimple(context, rt);
    return;
  }
  const ScreenQuad quad = context.Quad(rt, rt.rect());
  const Texture texture = FilledTexture(context, quad);
  context.target().DrawTexture(texture, {}, quad.rect, OptionsFor(quad, color_));
}

// Made again only when the fill, the sprite or (for a plain colour) the size on screen changes.
Texture UIImage::FilledTexture(const UIDrawContext& context, const ScreenQuad& quad) {
  Sprite* s = sprite();
  if (s && (!s->HasPixels() || !s->image())) return {};  // no pixels, or a file gone since first drawn
  constexpr int kMaxPlainSize = 512;
  // A sprite is masked at its own resolution and stretched when drawn. A plain colour has no
  // resolution, so it takes its size on screen, rounded up and kept within 1 to 512: 30.4 pixels
  // become 31, and 700 become 512 and are stretched.
  const int width = s ? s->rect().width : std::clamp(static_cast<int>(std::ceil(quad.rect.width)), 1, kMaxPlainSize);
  const int height = s ? s->rect().height : std::clamp(static_cast<int>(std::ceil(quad.rect.height)), 1, kMaxPlainSize);
  FilledCache& c = filled_;
  // The renderer is compared as well, because a texture can be used only with the one that created
  // it.
  const bool current = c.texture.Valid() && c.owner == &context.target() && c.fill == fill_ && c.sprite == s &&
                       c.width == width && c.height == height;
  if (current) return c.texture;
  // Cropping first makes the mask span the sprite's rectangle rather than the entire image. White
  // stands in for a plain colour, so the tint alone decides what is seen.
  const Image source = s ? Crop(*s->image(), s->rect()) : Image(width, height, Rgba8{255, 255, 255, 255});
  c.texture = context.target().CreateTexture(FillMask::Apply(source, fill_));
  c.fill = fill_;
  c.sprite = s;
  c.width = width;
  c.height = height;
  c.owner = &context.target();
  return c.texture;
}

ENGINE_REGISTER_ENUM(ImageType, VALUE(Simple), VALUE(Sliced), VALUE(Filled))
ENGINE_REGISTER_ENUM(FillMethod, VALUE(Horizontal), VALUE(Vertical), VALUE(Radial90), VALUE(Radial180),
                     VALUE(Radial360))
ENGINE_REGISTER_TYPE(UIImage, Graphic, PRIVATE_FIELD(sprite_, "sprite"), PRIVATE_FIELD(type_, "type"),
                     ACCESSOR(fillMethod, setFillMethod), ACCESSOR(fillAmount, setFillAmount),
                     ACCESSOR(fillOrigin, setFillOrigin), ACCESSOR(fillClockwise, setFillClockwise),
                     PRIVATE_FIELD(border_, "border"), PRIVATE_FIELD(borderScale_, "pixelsPerUnitMultiplier"),
                     METHOD(setFillAmount))

}  // namespace engine
