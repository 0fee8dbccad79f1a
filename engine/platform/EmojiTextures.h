#pragma once
// Emoji sprites named by their text: each is rendered once from the colour emoji font at its
// bitmap size and kept as a texture that callers scale (the renderer filters linearly).
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/platform/Renderer2D.h"
#include "engine/platform/TextRasterizer.h"

namespace engine {

class EmojiTextures {
 public:
  EmojiTextures(Renderer2D& renderer, TextRasterizer& text) : renderer_(renderer), text_(text) {}

  // The same text gives the same texture; an emoji that cannot be rendered gives an invalid one,
  // logged the first time.
  Texture Get(std::string_view emoji);
  size_t CachedCount() const { return cache_.size(); }

 private:
  Renderer2D& renderer_;
  TextRasterizer& text_;
  std::unordered_map<std::string, Texture> cache_;
};

}  // namespace engine
