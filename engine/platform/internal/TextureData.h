#pragma once
// Internal to engine/platform (includes SDL): what a Texture handle points at.
#include <SDL.h>

namespace engine {

struct TextureData {
  SDL_Texture* texture = nullptr;  // null once its renderer is gone
  int width = 0;
  int height = 0;
  const void* owner = nullptr;  // the renderer that made it; others must not draw it

  TextureData() = default;
  TextureData(const TextureData&) = delete;
  TextureData& operator=(const TextureData&) = delete;
  ~TextureData() {
    if (texture) SDL_DestroyTexture(texture);
  }
};

}  // namespace engine
