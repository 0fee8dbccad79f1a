/*
 * Looks up emoji textures by their text, rendering and uploading an image on the first request.
 */
#include "engine/platform/EmojiTextures.h"

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace engine {

Texture EmojiTextures::Get(std::string_view emoji) {
  const std::string key(emoji);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  Texture texture;
  Image image = text_.RenderEmoji(emoji);
  if (image.Empty()) {
    Log::Error(fmt::format("EmojiTextures: cannot render the emoji '{}'; its sprite stays empty", key));
  } else {
    texture = renderer_.CreateTexture(image);
  }
  // Failures are cached too, so a bad emoji is neither rendered nor logged again.
  cache_.emplace(key, texture);
  return texture;
}

}  // namespace engine
