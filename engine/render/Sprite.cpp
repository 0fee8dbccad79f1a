/*
 * Builds sprites from files, emoji or code and turns them into textures. Load, FromEmoji and
 * SoftDot go through one shared cache that owns the sprites and hands out Refs, while Create gives
 * ownership to its caller. A sprite loaded as data only marks its pixels as due; EnsurePixels then
 * decodes them when a const getter, DecodeIfDue or TextureFor needs them, which is why the pixel
 * state is mutable. SetPixels is the single place where a new picture replaces the old one
 * together with its texture.
 */
#include "engine/render/Sprite.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/data/AssetPath.h"
#include "engine/data/Registration.h"
#include "engine/log/Log.h"
#include "engine/platform/TextRasterizer.h"

namespace engine {
namespace {

struct Cache {
  std::map<std::string, std::shared_ptr<Sprite>> byPath;
  std::map<std::string, std::shared_ptr<Sprite>> byEmoji;
  std::shared_ptr<Sprite> softDot;
  std::unique_ptr<TextRasterizer> text;
};

Cache& Sprites() {
  static Cache cache;
  return cache;
}

// Made on first use, and made anew on the first use after ClearCache has dropped it.
TextRasterizer& Text() {
  auto& text = Sprites().text;
  if (!text) text = std::make_unique<TextRasterizer>();
  return *text;
}

std::filesystem::path PngFile(const std::string& path) {
  std::filesystem::path file(path);
  // Only relative paths are resolved against the assets root; an absolute one is used as given.
  if (file.is_relative()) file = AssetPath::Absolute(AssetPath::Normalize(path));
  return file;
}

std::shared_ptr<const Image> DecodePng(const std::string& path) {
  auto image = Image::LoadPng(PngFile(path));  // logs the failure with the path
  return image ? std::make_shared<const Image>(std::move(*image)) : nullptr;
}

std::shared_ptr<const Image> RenderEmoji(std::string_view emoji) {
  Image image = Text().RenderEmoji(emoji);
  if (image.Empty()) {
    Log::Error(fmt::format("Sprite: the emoji font cannot draw '{}'; its sprite stays empty", emoji));
    return nullptr;
  }
  return std::make_shared<const Image>(std::move(image));
}

Image SoftDotImage() {
  constexpr int kSize = 32;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Takes the pixel's centre into the range -1 to 1: x = 0 gives -0.969 and x = 31 gives
      // 0.969, so the dot is symmetric about the middle of the image.
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
      // 1 at the centre and 0 on the unit circle; the clamp keeps the corners, about 1.37 away, at
      // 0 instead of negative.
      const float t = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      // Smoothstep, so the dot has no visible edge or peak: t = 0.25 gives 0.156 (alpha 40), t =
      // 0.5 gives 0.5 (alpha 128).
      const float alpha = t * t * (3.0f - 2.0f * t);
      image.SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(alpha * 255.0f))});
    }
  }
  return image;
}

void Forget(std::shared_ptr<Sprite>& sprite) {
  if (!sprite) return;
  // Destroying comes before the move, since the move gives the pointer away and leaves the cache's
  // slot null.
  Object::DestroyImmediate(sprite.get());
  World::Bury(std::move(sprite));
}

}  // namespace

Ref<Sprite> Sprite::Load(const std::string& pngPath) {
  // A new path inserts a null slot that is filled below. The sprite stays in it even when decoding
  // fails, so a later Load of that path returns the same empty sprite without reading the file
  // again.
  auto& slot = Sprites().byPath[AssetPath::Normalize(pngPath)];
  if (!slot) {
    slot = MakeObject<Sprite>();
    slot->setName(AssetPath::Stem(pngPath));
    slot->texturePath_ = pngPath;
    slot->SetPixels(DecodePng(pngPath));
  }
  return Ref<Sprite>(slot.get());
}

Ref<Sprite> Sprite::FromEmoji(std::string_view emoji) {
  auto& slot = Sprites().byEmoji[std::string(emoji)];
  if (!slot) {
    slot = MakeObject<Sprite>();
    slot->setName(std::string(emoji));
    slot->emoji_ = std::string(emoji);
    // Set directly, as the constant is known to be positive.
    slot->pixelsPerUnit_ = kEmojiPixelsPerUnit;
    slot->SetPixels(RenderEmoji(emoji));
  }
  return Ref<Sprite>(slot.get());
}

std::shared_ptr<Sprite> Sprite::Create(Image pixels, std::string name, float pixelsPerUnit, Vector2 pivot) {
  auto sprite = MakeObject<Sprite>();
  sprite->setName(std::move(name));
  // Goes through the setter so that a zero or negative scale becomes the default; size() divides
  // by it.
  sprite->setPixelsPerUnit(pixelsPerUnit);
  sprite->pivot_ = pivot;
  sprite->SetPixels(std::make_shared<const Image>(std::move(pixels)));
  return sprite;
}

Ref<Sprite> Sprite::SoftDot() {
  auto& dot = Sprites().softDot;
  // 32 pixels at 32 pixels per unit make the dot one world unit wide.
  if (!dot) dot = Create(SoftDotImage(), "SoftDot", 32.0f);
  return Ref<Sprite>(dot.get());
}

void Sprite::ClearCache() {
  Cache& cache = Sprites();
  for (auto* map : {&cache.byPath, &cache.byEmoji}) {
    // Forget empties the slots but leaves the keys, so the map is cleared after the loop and not
    // changed during it.
    for (auto& [key, sprite] : *map) Forget(sprite);
    map->clear();
  }
  Forget(cache.softDot);
  cache.text.reset();
}

bool Sprite::HasPixels() const {
  // Pixels let go after an upload still have a known size, which answers without decoding them
  // again.
  if (pixelsDue_ && decodedSize_) return !decodedSize_->Empty();
  EnsurePixels();
  return image_ && !image_->Empty();
}

bool Sprite::DecodeIfDue() {
  // Pixels let go after upload are not needed for a show: the texture has them.
  if (!pixelsDue_ || decodedSize_) return false;
  // An emoji's first call only measures it and the second draws it, which spreads the cost over
  // two frames; a file is decoded in a single call.
  if (texturePath_.empty() && !emojiMeasured_) {
    emojiMeasured_ = true;
    Text().MeasureEmoji(emoji_);
    return true;
  }
  EnsurePixels();
  return true;
}

const Image* Sprite::image() const {
  // Set for good: TextureFor will no longer let the pixels go after an upload. The pointer
  // returned is null when they cannot be made.
  keepPixels_ = true;  // whoever reads them may read them every frame
  EnsurePixels();
  return image_.get();
}

std::shared_ptr<const Image> Sprite::SharedPixels() const {
  // Leaves image_ and pixelsDue_ as they are, so the reader alone owns this copy and another call
  // decodes again.
  if (pixelsDue_ && decodedSize_) return !texturePath_.empty() ? DecodePng(texturePath_) : RenderEmoji(emoji_);
  EnsurePixels();
  return image_;
}

// A rect that was set wins without any decoding; an empty one stands for the whole picture, and
// stays empty when there are no pixels.
PixelRect Sprite::rect() const {
  if (!rect_.Empty()) return rect_;
  if (pixelsDue_ && decodedSize_) return *decodedSize_;
  EnsurePixels();
  if (!image_) return rect_;
  return {0, 0, image_->Width(), image_->Height()};
}

// Follows the shown part, not the whole picture: a rect of 256 by 128 pixels at 128 pixels per
// unit is 2 by 1 units.
Vector2 Sprite::size() const {
  const PixelRect r = rect();
  return {static_cast<float>(r.width) / pixelsPerUnit_, static_cast<float>(r.height) / pixelsPerUnit_};
}

Texture Sprite::TextureFor(Renderer2D& renderer) {
  if (!HasPixels()) return {};
  // A texture of another renderer, or of one that is gone, cannot be drawn here.
  if (textureOwner_ != &renderer || !texture_.Valid()) {
    // Moving to another renderer may need pixels that were let go after the earlier upload.
    EnsurePixels();
    texture_ = image_ ? renderer.CreateTexture(*image_) : Texture{};
    textureOwner_ = &renderer;
    // Pixels that only the texture needs live there alone; a sprite from a file or an emoji can
    // make them again for another renderer.
    if (texture_.Valid() && !keepPixels_ && (!texturePath_.empty() || !emoji_.empty())) {
      image_.reset();
      pixelsDue_ = true;
    }
  }
  return texture_;
}

void Sprite::SetPixels(std::shared_ptr<const Image> image) {
  // What was derived from the old picture goes with it: the remembered size, and the texture with
  // its owner, so the next TextureFor uploads again.
  pixelsDue_ = false;
  image_ = std::move(image);
  decodedSize_.reset();
  texture_ = {};
  textureOwner_ = nullptr;
}

void Sprite::EnsurePixels() const {
  if (!pixelsDue_) return;
  // Cleared before decoding, so a failure is not tried again on every later question about the
  // pixels.
  pixelsDue_ = false;
  image_ = !texturePath_.empty() ? DecodePng(texturePath_) : RenderEmoji(emoji_);
  // Made again after they were let go, they may fail (a file gone since): then there are none.
  decodedSize_ = image_ ? PixelRect{0, 0, image_->Width(), image_->Height()} : PixelRect{};
}

void Sprite::OnLoaded() {
  if (!texturePath_.empty() && !emoji_.empty())
    Log::Warning(fmt::format("Sprite '{}': both a texture and an emoji are set; the texture is used", name()), this);
  if (!texturePath_.empty() || !emoji_.empty()) {
    // Must come before the flag is set, because SetPixels clears pixelsDue_.
    SetPixels(nullptr);
    pixelsDue_ = true;
    // A file that is not there is reported with the data, as a bad field would be.
    if (!texturePath_.empty() && !std::filesystem::is_regular_file(PngFile(texturePath_))) EnsurePixels();
  } else {
    Log::Error(fmt::format("Sprite '{}' names no pixels: set its 'texture' path or its 'emoji' text", name()), this);
  }
}

ENGINE_REGISTER_STRUCT(PixelRect, FIELD(x), FIELD(y), FIELD(width), FIELD(height))
ENGINE_REGISTER_TYPE(Sprite, ScriptableObject, ACCESSOR(texturePath, setTexturePath, "texture"),
                     ACCESSOR(emoji, setEmoji), ACCESSOR(pixelsPerUnit, setPixelsPerUnit), ACCESSOR(pivot, setPivot),
                     ACCESSOR(rect, setRect))

ENGINE_STATIC_RESET(SpriteCache, &Sprite::ClearCache)

}  // namespace engine
