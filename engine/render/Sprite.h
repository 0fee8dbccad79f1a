#pragma once
// A picture for the world renderers: pixels, the part of them to show, a pivot and a scale
// (pixels per world unit). Made from a PNG under the assets folder, from a colour emoji, or
// from pixels made in code; as a data asset ("type": "Sprite") it names its "texture" path or
// its "emoji" text. Pixels are uploaded once per renderer on first draw; a sprite asset decodes
// its PNG or draws its emoji when its pixels are first asked for, so start-up does not pay for
// pictures of levels not yet played. Pixels that a sprite can make again (from its file or its
// emoji) live only in the texture once uploaded, unless something reads them on the CPU (image()).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/data/ScriptableObject.h"
#include "engine/math/Vector2.h"
#include "engine/platform/Image.h"
#include "engine/platform/PixelRect.h"
#include "engine/platform/Renderer2D.h"

namespace engine {

class Sprite : public ScriptableObject {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100.0f;
  // The emoji font's bitmaps are 128 pixels tall, so an emoji sprite is one unit high.
  static constexpr float kEmojiPixelsPerUnit = 128.0f;

  // Cached by path (relative to the assets root, or absolute): the same path gives the same
  // sprite. A file that cannot be read gives an empty sprite, logged once.
  static Ref<Sprite> Load(const std::string& pngPath);
  // Cached by text; an emoji the font cannot draw gives an empty sprite, logged once.
  static Ref<Sprite> FromEmoji(std::string_view emoji);
  // Not cached: the caller keeps it.
  static std::shared_ptr<Sprite> Create(Image pixels, std::string name, float pixelsPerUnit = kDefaultPixelsPerUnit,
                                        Vector2 pivot = {0.5f, 0.5f});
  // A soft white dot, the default picture of particles.
  static Ref<Sprite> SoftDot();
  // Forgets the cached sprites (they read as destroyed) and the emoji font.
  static void ClearCache();

  bool HasPixels() const;
  // Does now the next part of what its first show would decode, for a frame with time to
  // spare (a picture file is one part, an emoji two); false when nothing was left to do.
  bool DecodeIfDue();
  // The shown part in texture pixels from the top-left; the whole picture by default.
  PixelRect rect() const;
  void setRect(const PixelRect& rect) { rect_ = rect; }
  // (0, 0) the bottom-left of the rect, (1, 1) its top-right.
  Vector2 pivot() const { return pivot_; }
  void setPivot(const Vector2& pivot) { pivot_ = pivot; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  void setPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu > 0.0f ? ppu : kDefaultPixelsPerUnit; }
  // The rect in world units at scale 1.
  Vector2 size() const;
  // Pixels read on the CPU from now on are kept beside the texture: whoever reads them this way
  // may read them every frame.
  const Image* image() const;
  // The pixels for one reader that holds them as long as it needs them: made again if only the
  // texture has them, and then not kept by the sprite. None if they cannot be made.
  std::shared_ptr<const Image> SharedPixels() const;

  // This sprite's texture on `renderer`, uploaded on first use; invalid without pixels.
  Texture TextureFor(Renderer2D& renderer);

  // Data fields: exactly one of them names the pixels.
  const std::string& texturePath() const { return texturePath_; }
  void setTexturePath(std::string path) { texturePath_ = std::move(path); }
  const std::string& emoji() const { return emoji_; }
  void setEmoji(std::string text) { emoji_ = std::move(text); }
  void OnLoaded() override;

 private:
  void SetPixels(std::shared_ptr<const Image> image);
  // Decodes what the data fields name, once, if that was put off.
  void EnsurePixels() const;

  mutable std::shared_ptr<const Image> image_;
  mutable bool pixelsDue_ = false;
  bool emojiMeasured_ = false;
  // The size of the pixels last decoded, known while they are let go.
  mutable std::optional<PixelRect> decodedSize_;
  // Set once the pixels are read on the CPU: they are then kept beside the texture.
  mutable bool keepPixels_ = false;
  PixelRect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = kDefaultPixelsPerUnit;
  std::string texturePath_;
  std::string emoji_;
  Texture texture_;
  const Renderer2D* textureOwner_ = nullptr;
};

}  // namespace engine
