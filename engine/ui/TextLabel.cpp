/*
 * Turns a label's string into one texture and draws it as a single quad. Draw first calls LayOut,
 * which parses the text and places its characters in pixels when an input has changed, then
 * composes the visible characters into an image and uploads it. Two keys hold work back: LayoutKey
 * with the text guards the layout, and PictureKey guards the texture, linked by layoutVersion_,
 * which grows with each new layout. ForceMeshUpdate runs the layout alone, so that counts and
 * places can be read before drawing. A static list passes finished textures from destroyed labels
 * to new ones.
 */
#include "engine/ui/TextLabel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/data/Registration.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextParser.h"

namespace engine {
namespace {

Rgba8 ToRgba8(const Color& c) {
  return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

// Cuts the sprite's rectangle out before resizing, so pixels of its neighbours in the same image
// cannot reach the result. The target size is held at 1 by 1 or more.
Image SpritePixels(const Sprite& sprite, const Image& all, int width, int height) {
  const PixelRect r = sprite.rect();
  Image part(r.width, r.height);
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) part.SetPixel(x, y, all.GetPixel(r.x + x, r.y + y));
  return part.Resized(std::max(width, 1), std::max(height, 1));
}

// Exact comparison of the float channels, finer than the packed 32-bit colour in PictureKey.
bool SameColour(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

// A scene swap destroys the old level's labels and makes the next level's, most of them showing
// what the old ones showed (hearts, coins, icons): a destroyed label leaves its picture here for
// the rest of that frame and the next, and a label that would compose the very same picture takes
// it instead of composing and uploading it again. Only pictures, which no one changes, are kept:
// never the label itself.
struct TextLabel::LeftPicture {
  std::string text;
  LayoutKey layout;
  // The layout key holds a bare address, so TakeLeftPicture also compares that address with this
  // reference before it accepts the picture.
  Ref<SpriteSet> sprites;  // the layout's sprite set, still the same one
  int visible = 0;
  Color colour;
  const Renderer2D* owner = nullptr;
  Texture picture;
  int frame = 0;
};

std::vector<TextLabel::LeftPicture>& TextLabel::LeftPictures() {
  static std::vector<LeftPicture> left;
  return left;
}

void TextLabel::ForgetLeftPictures(int frame) {
  // Strictly older entries go: a call with frame 11 drops a picture left in frame 10, while a call
  // with frame 10 keeps it.
  std::erase_if(LeftPictures(), [frame](const LeftPicture& p) { return p.frame < frame; });
}

void TextLabel::OnObjectDestroyed() {
  Graphic::OnObjectDestroyed();
  // Only a picture of the current layout says what the label shows.
  if (!picture_.Valid() || pictureFor_.layoutVersion != layoutVersion_) return;
  auto& left = LeftPictures();
  // With now at 10, pictures from frames 9 and 10 stay and those from frame 8 or before are
  // dropped.
  const int now = Time::frameCount();
  // Kept bounded when nothing draws: older ones were never going to be taken.
  std::erase_if(left, [now](const LeftPicture& p) { return p.frame < now - 1; });
  // Text, layout and colour come from what the picture was made with, not from text_ or color_,
  // which may have been set since without another draw.
  left.push_back({laidOutText_, laidOutFor_, spriteSet_, pictureFor_.visible, pictureColour_, pictureFor_.owner,
                  std::move(picture_), now});
}

// LayOut must have run first, because the search compares against laidOutFor_ and laidOutText_.
// The renderer must match too, as a texture belongs to the one that created it.
bool TextLabel::TakeLeftPicture(int visible, const Renderer2D& target) {
  auto& left = LeftPictures();
  auto it = std::find_if(left.begin(), left.end(), [&](const LeftPicture& p) {
    return p.visible == visible && p.owner == &target && p.layout == laidOutFor_ && SameColour(p.colour, color_) &&
           p.text == laidOutText_ && p.sprites.get() == p.layout.sprites && p.picture.Valid();
  });
  if (it == left.end()) return false;
  picture_ = std::move(it->picture);
  // Each entry serves one label. A second label showing the same needs another matching entry or
  // composes its own.
  left.erase(it);
  return true;
}

// With the largest int as the frame, every entry of a smaller frame number is dropped, which in
// practice empties the list.
ENGINE_STATIC_RESET(TextLabelLeftPictures, [] { TextLabel::ForgetLeftPictures(std::numeric_limits<int>::max()); })

void TextLabel::ForceMeshUpdate() {
  // Comes before LayOut, which reads the width and height of this rectangle.
  if (RectTransform* rt = rectTransform()) rt->UpdateLayoutFromRoot();
  LayOut(CurrentPixelsPerUnit());
}

float TextLabel::CurrentPixelsPerUnit() const {
  const RectTransform* rt = rectTransform();
  const Canvas* c = canvas();
  // Without a transform or a canvas one unit counts as one pixel, so the text can still be laid
  // out and counted.
  if (!rt || !c) return 1.0f;
  return UIDrawContext::PixelsPerUnit(c->View(Screen::width(), Screen::height()), *rt);
}

FontStyle TextLabel::StyleOf(const TextElement& e) const {
  // A bold tag can only add to the label's own bold, not switch it off.
  return bold_ || e.bold ? FontStyle::Bold : FontStyle::Regular;
}

float TextLabel::Advance(const TextElement& e) const {
  switch (e.kind) {
    case TextElementKind::LineBreak: return 0.0f;
    case TextElementKind::Sprite: {
      const Sprite* s = spriteSet_ ? spriteSet_->Get(e.spriteIndex) : nullptr;
      // A width of 0 also makes BlendCharacter skip the sprite, while the element still counts as
      // a character.
      if (!s || !s->HasPixels()) return 0.0f;
      const PixelRect r = s->rect();
      // Sprites are scaled to the height of the line and keep their proportions: 48 by 32 pixels
      // in a line of 40 gives 40 * 48 / 32 = 60.
      return std::round(static_cast<float>(lineHeight_) * static_cast<float>(r.width) / static_cast<float>(r.height));
    }
    case TextElementKind::Emoji: return static_cast<float>(GlyphCache::EmojiAdvance(e.text, pointSize_, StyleOf(e)));
    default: return static_cast<float>(GlyphCache::Advance(e.text, pointSize_, StyleOf(e)));
  }
}

void TextLabel::LayOut(float pixelsPerUnit) {
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect::zero;
  // Everything is keyed in screen pixels, so a change of canvas scale causes a new layout. The
  // point size is rounded and at least 1: 36 units at 1.5 pixels per unit give 54, and at 0.01
  // they give 1 rather than 0.
  LayoutKey key{std::max(1, static_cast<int>(std::lround(fontSize_ * pixelsPerUnit))),
                r.width * pixelsPerUnit,
                r.height * pixelsPerUnit,
                bold_,
                wordWrapping_,
                richText_,
                alignment_,
                spriteSet_.get()};
  // Draw passes here every time, so an unchanged label stops at this comparison. The sprite set is
  // compared by address, not by content.
  if (layoutVersion_ > 0 && key == laidOutFor_ && text_ == laidOutText_) return;
  elements_ = RichTextParser::Parse(text_, richText_);
  // Point size and line height must be set before the loop below, because Advance reads both.
  pointSize_ = key.pointSize;
  lineHeight_ = GlyphCache::LineHeight(pointSize_);
  std::vector<float> advances;
  advances.reserve(elements_.size());
  for (const TextElement& e : elements_) {
    // Reported once per layout rather than once per draw.
    if (e.kind == TextElementKind::Sprite && !(spriteSet_ && spriteSet_->Get(e.spriteIndex)))
      Log::Warning(fmt::format("TextLabel '{}': no sprite {} in its sprite set; the character stays empty", name(),
                               e.spriteIndex),
                   this);
    advances.push_back(Advance(e));
  }
  layout_ = TextLayout::Arrange(elements_, advances,
                                {key.width, key.height, wordWrapping_, alignment_, static_cast<float>(lineHeight_)});
  laidOutFor_ = key;
  laidOutText_ = text_;
  // The held sprites were scaled for the old line height and perhaps another set. Raising the
  // version then makes pictureFor_ stale, so the next Draw replaces the picture.
  spritePictures_.clear();
  ++layoutVersion_;
}

void TextLabel::BlendCharacter(Image& into, const TextElement& e, const PlacedCharacter& at, int dx, int dy) const {
  // dx and dy are the layout position of the image's top-left pixel; characters land on whole
  // pixels.
  const int x = static_cast<int>(std::lround(at.x)) - dx;
  const int y = static_cast<int>(std::lround(at.y)) - dy;
  Color colour = e.colour ? *e.colour : color_;
  // A tag's colour replaces the label's, but its alpha is multiplied by the label's, so tagged
  // text fades along with the rest: 0.5 in the tag and 0.5 on the label give 0.25.
  colour.a *= e.colour ? color_.a : 1.0f;
  // White leaves the colours of emoji and sprites as they are; only the alpha takes effect.
  const Rgba8 keepColours{255, 255, 255, Color::ToByte(colour.a)};
  switch (e.kind) {
    case TextElementKind::Glyph:
      into.Blend(GlyphCache::Render(e.text, pointSize_, StyleOf(e)), x, y, ToRgba8(colour));
      break;
    case TextElementKind::Emoji:
      into.Blend(GlyphCache::Render(e.text, pointSize_, StyleOf(e)), x, y, keepColours);
      break;
    case TextElementKind::Sprite: {
      const Sprite* s = spriteSet_ ? spriteSet_->Get(e.spriteIndex) : nullptr;
      if (!s || !s->HasPixels() || at.width <= 0) break;
      // Held at its size for this layout only: the sprite keeps no pixels of its own beside its
      // texture, and a label revealed a character at a time would make them again for every step.
      const int width = std::max(static_cast<int>(std::lround(at.width)), 1);
      auto held = std::find_if(spritePictures_.begin(), spritePictures_.end(), [&](const HeldSprite& entry) {
        return entry.index == e.spriteIndex && entry.width == width;
      });
      if (held == spritePictures_.end()) {
        const std::shared_ptr<const Image> pixels = s->SharedPixels();  // none if its file is gone
        // An empty image is stored when the pixels are missing, so they are not asked for again
        // until the next layout.
        held = spritePictures_.insert(
            held, {e.spriteIndex, width, pixels ? SpritePixels(*s, *pixels, width, lineHeight_) : Image{}});
      }
      if (!held->picture.Empty()) into.Blend(held->picture, x, y, keepColours);
      break;
    }
    default: break;
  }
}

// The image spans the box of the whole layout, not just the visible part, so its size and place
// stay fixed while characters are revealed. `visible` must not exceed the number of elements; Draw
// clamps it.
Image TextLabel::Compose(int visible) const {
  const int left = static_cast<int>(std::floor(layout_.left));
  const int top = static_cast<int>(std::floor(layout_.top));
  // Rounds outward to whole pixels: a box from 10.3 to 20.2 becomes 10 to 21, 11 pixels wide.
  const int width = static_cast<int>(std::ceil(layout_.right)) - left;
  const int height = static_cast<int>(std::ceil(layout_.bottom)) - top;
  if (width <= 0 || height <= 0) return {};
  Image picture(width, height);
  for (int i = 0; i < visible; ++i)
    BlendCharacter(picture, elements_[static_cast<size_t>(i)], layout_.characters[static_cast<size_t>(i)], left, top);
  return picture;
}

void TextLabel::Draw(const UIDrawContext& context) {
  const RectTransform* rt = rectTransform();
  if (!rt || color_.a <= 0.0f) return;
  const float ppu = context.PixelsPerUnit(*rt);
  // A transform scaled to nothing gives 0, which the divisions further down could not take.
  if (ppu <= 0.0f) return;
  LayOut(ppu);
  // Clamped after LayOut, since characterCount reads the new elements. kNoLimit comes down to the
  // full count, and a negative limit shows nothing.
  const int visible = std::clamp(maxVisibleCharacters_, 0, characterCount());
  if (visible == 0) return;
  const PictureKey key{layoutVersion_, visible, color_.ToRGBA32(), &context.target()};
  if (key != pictureFor_ || !picture_.Valid()) {
    if (!TakeLeftPicture(visible, context.target())) {
      const Image picture = Compose(visible);
      // An empty composition leaves the texture invalid, and the check below then ends the draw.
      picture_ = picture.Empty() ? Texture{} : context.target().CreateTexture(picture);
    }
    pictureFor_ = key;
    pictureColour_ = color_;
  }
  if (!picture_.Valid()) return;
  // The picture starts at whole pixels of the layout; place it back in local units.
  const Rect r = rt->rect();
  const float left = std::floor(layout_.left) / ppu;
  const float top = std::floor(layout_.top) / ppu;
  // The layout measures down from the top while local y points up, so the lower edge is yMax minus
  // the top offset minus the height. With yMax 50, a top of 8 units and 40 pixels at 2 per unit,
  // it is 50 - 8 - 20 = 22.
  const Rect local(r.xMin() + left, r.yMax() - top - static_cast<float>(picture_.Height()) / ppu,
                   static_cast<float>(picture_.Width()) / ppu, static_cast<float>(picture_.Height()) / ppu);
  const ScreenQuad quad = context.Quad(*rt, local);
  TextureDrawOptions options;
  // No tint is set, because colour and alpha are already blended into the picture.
  options.rotation = quad.rotation;
  context.target().DrawTexture(picture_, {}, quad.rect, options);
}

ENGINE_REGISTER_ENUM(TextAnchor, VALUE(UpperLeft), VALUE(UpperCenter), VALUE(UpperRight), VALUE(MiddleLeft),
                     VALUE(MiddleCenter), VALUE(MiddleRight), VALUE(LowerLeft), VALUE(LowerCenter), VALUE(LowerRight))
ENGINE_REGISTER_TYPE(TextLabel, Graphic, PRIVATE_FIELD(text_, "text"), PRIVATE_FIELD(fontSize_, "fontSize"),
                     PRIVATE_FIELD(bold_, "bold"), PRIVATE_FIELD(alignment_, "alignment"),
                     PRIVATE_FIELD(wordWrapping_, "wordWrapping"), PRIVATE_FIELD(richText_, "richText"),
                     PRIVATE_FIELD(spriteSet_, "spriteSet"),
                     PRIVATE_FIELD(maxVisibleCharacters_, "maxVisibleCharacters"), METHOD(setText))

}  // namespace engine
