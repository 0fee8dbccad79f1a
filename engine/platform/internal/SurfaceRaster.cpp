#include "engine/platform/internal/SurfaceRaster.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

Uint32* Row(SDL_Surface* surface, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch);
}

// x / 255 rounded down for the two 16-bit lanes of `x` (each at most 255 * 255), without dividing.
constexpr uint32_t Div255Pair(uint32_t x) { return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }

}  // namespace

bool SurfaceRaster::Handles(const SDL_Surface* surface) {
  return surface && surface->pixels && !SDL_MUSTLOCK(surface) && surface->format->format == SDL_PIXELFORMAT_ARGB8888;
}

void SurfaceRaster::Fill(SDL_Surface* surface, const SDL_Rect& rect, Uint32 pixel) {
  for (int y = rect.y; y < rect.y + rect.h; ++y) std::fill_n(Row(surface, y) + rect.x, rect.w, pixel);
}

void SurfaceRaster::BlendFill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color colour) {
  const uint32_t a = colour.a;
  if (a == 0) return;  // adds nothing and keeps every channel
  const uint32_t keep = 255 - a;
  // Red and blue, then green and alpha, side by side in the lanes of one word.
  const uint32_t addRedBlue = (colour.r * a / 255) << 16 | (colour.b * a / 255);
  const uint32_t addAlphaGreen = a << 16 | (colour.g * a / 255);
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    Uint32* p = Row(surface, y) + rect.x;
    for (int x = 0; x < rect.w; ++x) {
      const uint32_t d = p[x];
      const uint32_t redBlue = Div255Pair((d & 0x00FF00FFu) * keep) + addRedBlue;
      const uint32_t alphaGreen = Div255Pair(((d >> 8) & 0x00FF00FFu) * keep) + addAlphaGreen;
      p[x] = redBlue | alphaGreen << 8;
    }
  }
}

}  // namespace engine
