#include "engine/platform/internal/SurfaceRaster.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

Uint32* Row(SDL_Surface* surface, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch);
}

// x / 255 rounded down for the two 16-bit lanes of `x` (each at most 255 * 255), without dividing.
constexpr uint32_t Div255Pair(uint32_t x) { return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }

// Sixteen channels: four pixels.
typedef uint8_t Bytes __attribute__((vector_size(16)));
typedef uint16_t Lanes __attribute__((vector_size(32)));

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
  const uint8_t red = static_cast<uint8_t>(colour.r * a / 255);
  const uint8_t green = static_cast<uint8_t>(colour.g * a / 255);
  const uint8_t blue = static_cast<uint8_t>(colour.b * a / 255);
  // Four pixels at a time, a channel to a 16-bit lane (the compiler makes vector code of it
  // where it can); the bytes of a pixel in memory are blue, green, red, alpha.
  const Lanes add{blue, green, red, static_cast<uint8_t>(a), blue, green, red, static_cast<uint8_t>(a),
                  blue, green, red, static_cast<uint8_t>(a), blue, green, red, static_cast<uint8_t>(a)};
  // The last pixels of a row one at a time: red and blue, then green and alpha, side by side in
  // the lanes of one word.
  const uint32_t addRedBlue = uint32_t{red} << 16 | blue;
  const uint32_t addAlphaGreen = a << 16 | green;
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    Uint32* p = Row(surface, y) + rect.x;
    int x = 0;
    for (; x + 4 <= rect.w; x += 4) {
      Bytes bytes;
      std::memcpy(&bytes, p + x, sizeof bytes);
      const Lanes d = __builtin_convertvector(bytes, Lanes) * static_cast<uint16_t>(keep);
      const Lanes blended = ((d + 1 + (d >> 8)) >> 8) + add;
      bytes = __builtin_convertvector(blended, Bytes);
      std::memcpy(p + x, &bytes, sizeof bytes);
    }
    for (; x < rect.w; ++x) {
      const uint32_t d = p[x];
      const uint32_t redBlue = Div255Pair((d & 0x00FF00FFu) * keep) + addRedBlue;
      const uint32_t alphaGreen = Div255Pair(((d >> 8) & 0x00FF00FFu) * keep) + addAlphaGreen;
      p[x] = redBlue | alphaGreen << 8;
    }
  }
}

void SurfaceRaster::BlendModulated(const SDL_Surface* source, SDL_Surface* target, const SDL_Rect& at, SDL_Color mod) {
  // Channel tables: x * m / 255 for each modulation.
  uint8_t red[256], green[256], blue[256], alpha[256];
  for (uint32_t v = 0; v < 256; ++v) {
    red[v] = static_cast<uint8_t>(v * mod.r / 255);
    green[v] = static_cast<uint8_t>(v * mod.g / 255);
    blue[v] = static_cast<uint8_t>(v * mod.b / 255);
    alpha[v] = static_cast<uint8_t>(v * mod.a / 255);
  }
  for (int y = 0; y < at.h; ++y) {
    const Uint32* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                      static_cast<ptrdiff_t>(y) * source->pitch);
    Uint32* d = Row(target, at.y + y) + at.x;
    for (int x = 0; x < at.w; ++x) {
      const uint32_t p = s[x];  // alpha, blue, green, red from the top byte down
      const uint32_t a = alpha[p >> 24];
      if (a == 0) continue;  // adds nothing and keeps every channel
      uint32_t r = red[p & 0xFF];
      uint32_t g = green[(p >> 8) & 0xFF];
      uint32_t b = blue[(p >> 16) & 0xFF];
      if (a == 255) {
        d[x] = 0xFF000000u | r << 16 | g << 8 | b;
        continue;
      }
      r = r * a / 255;
      g = g * a / 255;
      b = b * a / 255;
      const uint32_t keep = 255 - a;
      const uint32_t q = d[x];
      const uint32_t redBlue = Div255Pair((q & 0x00FF00FFu) * keep) + (r << 16 | b);
      const uint32_t alphaGreen = Div255Pair(((q >> 8) & 0x00FF00FFu) * keep) + (a << 16 | g);
      d[x] = redBlue | alphaGreen << 8;
    }
  }
}

}  // namespace engine
