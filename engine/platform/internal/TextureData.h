#pragma once
// Internal to engine/platform (includes SDL): what a Texture handle points at.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

// The texture's pixels stretched to one size on screen, as SDL's software renderer stretches
// them into a scratch surface for every scaled copy; kept while the copy is drawn frame after frame.
struct StretchedCopy {
  SDL_Rect source{};
  int width = 0;
  int height = 0;
  SDL_Surface* pixels = nullptr;  // owned; null until the copy is seen in a second frame
  uint64_t lastFrame = 0;
};

struct TextureData {
  SDL_Texture* texture = nullptr;  // null once its renderer is gone
  int width = 0;
  int height = 0;
  const void* owner = nullptr;  // the renderer that made it; others must not draw it
  std::vector<StretchedCopy> stretched;  // headless only

  TextureData() = default;
  TextureData(const TextureData&) = delete;
  TextureData& operator=(const TextureData&) = delete;
  ~TextureData() {
    ForgetStretched();
    if (texture) SDL_DestroyTexture(texture);
  }
  void ForgetStretched() {
    for (StretchedCopy& copy : stretched) SDL_FreeSurface(copy.pixels);
    stretched.clear();
  }
};

}  // namespace engine
