#include "engine/platform/internal/SurfaceRaster.h"

#include <cstdint>
#include <cstring>

// The pixel helpers below take and give 32-byte vectors; they are always inlined, so no call
// passes one, and GCC's note that such calls changed their ABI long ago says nothing here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

// The loops are built twice on x86: for the processor baseline and for AVX2, which does eight
// pixels in one instruction where the baseline takes two; the second is taken where the processor
// has it. The browser build has one.
#if (defined(__x86_64__) || defined(__i386__)) && !defined(__EMSCRIPTEN__)
#define ENGINE_RASTER_WIDE 1
#define ENGINE_RASTER_AVX2 __attribute__((target("avx2")))
#endif

#define ENGINE_RASTER_INLINE inline __attribute__((always_inline))

namespace engine {
namespace {

// Eight pixels, and the same bytes as sixteen 16-bit lanes: two channels of each pixel, once
// masked with 0x00FF00FF, sit in the two halves of its word.
typedef uint32_t Pixels __attribute__((vector_size(32)));
typedef uint16_t Lanes __attribute__((vector_size(32)));
constexpr int kStep = 8;
constexpr uint32_t kLow = 0x00FF00FFu;

Uint32* Row(SDL_Surface* surface, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch);
}

const Uint32* Row(SurfaceRaster::Picture picture, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture.pixels) +
                                         static_cast<ptrdiff_t>(y) * picture.pitch);
}

// Lane by lane products of channels and factors (each at most 255 * 255, so nothing carries).
ENGINE_RASTER_INLINE Pixels Times(Pixels channels, Pixels factors) {
  return reinterpret_cast<Pixels>(reinterpret_cast<Lanes>(channels) * reinterpret_cast<Lanes>(factors));
}
ENGINE_RASTER_INLINE Pixels Times(Pixels channels, uint16_t factor) {
  return reinterpret_cast<Pixels>(reinterpret_cast<Lanes>(channels) * factor);
}
// x / 255 rounded down in each lane; the compiler divides by a multiplication.
ENGINE_RASTER_INLINE Pixels Div255(Pixels x) { return reinterpret_cast<Pixels>(reinterpret_cast<Lanes>(x) / 255); }

// `op` on the pixels of a row (and those of a source row, if any), eight at a time; the last few
// go through it in a vector of their own, so they get the same arithmetic.
template <class Op>
ENGINE_RASTER_INLINE void EachPixel(Uint32* row, const Uint32* from, int width, Op op) {
  int x = 0;
  for (; x + kStep <= width; x += kStep) {
    Pixels d, s{};
    std::memcpy(&d, row + x, sizeof d);
    if (from) std::memcpy(&s, from + x, sizeof s);
    d = op(d, s);
    std::memcpy(row + x, &d, sizeof d);
  }
  if (x < width) {
    const size_t bytes = static_cast<size_t>(width - x) * sizeof(Uint32);
    Pixels d{}, s{};
    std::memcpy(&d, row + x, bytes);
    if (from) std::memcpy(&s, from + x, bytes);
    d = op(d, s);
    std::memcpy(row + x, &d, bytes);
  }
}

// Rows that lie end to end (a fill of the whole surface) are walked as one.
SDL_Rect Span(const SDL_Surface* surface, const SDL_Rect& rect) {
  if (rect.x == 0 && rect.w == surface->w && surface->pitch == rect.w * static_cast<int>(sizeof(Uint32)))
    return {0, rect.y, rect.w * rect.h, 1};
  return rect;
}

ENGINE_RASTER_INLINE void FillBody(SDL_Surface* surface, const SDL_Rect& area, Uint32 pixel) {
  const SDL_Rect rect = Span(surface, area);
  const Pixels all = Pixels{} + pixel;
  for (int y = rect.y; y < rect.y + rect.h; ++y)
    EachPixel(Row(surface, y) + rect.x, nullptr, rect.w,
              [&](Pixels, Pixels) __attribute__((always_inline)) { return all; });
}

ENGINE_RASTER_INLINE void BlendFillBody(SDL_Surface* surface, const SDL_Rect& area, SDL_Color colour) {
  const SDL_Rect rect = Span(surface, area);
  const uint32_t a = colour.a;
  const uint16_t keep = static_cast<uint16_t>(255 - a);
  const uint32_t red = colour.r * a / 255, green = colour.g * a / 255, blue = colour.b * a / 255;
  // The bytes of a pixel in memory are blue, green, red, alpha: blue and red in the lanes of the
  // masked word, green and alpha in those of the word shifted down by eight.
  const uint32_t addRedBlue = red << 16 | blue;
  const uint32_t addAlphaGreen = a << 16 | green;
  for (int y = rect.y; y < rect.y + rect.h; ++y)
    EachPixel(Row(surface, y) + rect.x, nullptr, rect.w, [&](Pixels d, Pixels) __attribute__((always_inline)) {
      const Pixels redBlue = Div255(Times(d & kLow, keep)) + addRedBlue;
      const Pixels alphaGreen = Div255(Times((d >> 8) & kLow, keep)) + addAlphaGreen;
      return redBlue | alphaGreen << 8;
    });
}

ENGINE_RASTER_INLINE void BlendModulatedBody(SurfaceRaster::Picture source, SDL_Surface* target, const SDL_Rect& at,
                                             SDL_Color mod) {
  // A source word holds alpha, blue, green, red from the top byte down: red and blue in the lanes
  // of the masked word, green and alpha in those of the shifted one.
  const Pixels modBlueRed = Pixels{} + (uint32_t{mod.b} << 16 | mod.r);
  const Pixels modAlphaGreen = Pixels{} + (uint32_t{mod.a} << 16 | mod.g);
  for (int y = 0; y < at.h; ++y) {
    EachPixel(Row(target, at.y + y) + at.x, Row(source, y), at.w, [&](Pixels d, Pixels p) __attribute__((always_inline)) {
      const Pixels blueRed = Div255(Times(p & kLow, modBlueRed));
      Pixels alphaGreen = Div255(Times((p >> 8) & kLow, modAlphaGreen));
      // The alpha in both lanes. The colour is multiplied by it (opaque, that keeps it; clear, the
      // pixel beneath stays as it is), the alpha by 255, which keeps it.
      const Pixels alpha = alphaGreen >> 16 | (alphaGreen & 0xFFFF0000u);
      const Pixels premultipliedBlueRed = Div255(Times(blueRed, alpha));
      alphaGreen = Div255(Times(alphaGreen, (alpha & 0xFFFFu) | 0x00FF0000u));
      const Pixels keep = kLow - alpha;
      // Red and blue change places to lie as the target's do.
      const Pixels redBlue = Div255(Times(d & kLow, keep)) + (premultipliedBlueRed << 16 | premultipliedBlueRed >> 16);
      alphaGreen += Div255(Times((d >> 8) & kLow, keep));
      return redBlue | alphaGreen << 8;
    });
  }
}

ENGINE_RASTER_INLINE void BlendBody(SurfaceRaster::Picture source, SDL_Surface* target, const SDL_Rect& at) {
  for (int y = 0; y < at.h; ++y)
    EachPixel(Row(target, at.y + y) + at.x, Row(source, y), at.w, [&](Pixels d, Pixels p) __attribute__((always_inline)) {
      const Pixels argb = (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu);
      const Pixels alpha = argb >> 24;
      Pixels redBlue = d & kLow;
      redBlue = (redBlue + (((argb & kLow) - redBlue) * alpha >> 8)) & kLow;
      Pixels green = d & 0xFF00u;
      green = (green + (((argb & 0xFF00u) - green) * alpha >> 8)) & 0xFF00u;
      const Pixels blended = redBlue | green | (alpha + ((d >> 24) * (alpha ^ 0xFFu) >> 8)) << 24;
      const Pixels clear = reinterpret_cast<Pixels>(alpha == 0u);
      const Pixels opaque = reinterpret_cast<Pixels>(alpha == 0xFFu);
      return (d & clear) | (argb & opaque) | (blended & ~(clear | opaque));
    });
}

struct Loops {
  void (*fill)(SDL_Surface*, const SDL_Rect&, Uint32);
  void (*blendFill)(SDL_Surface*, const SDL_Rect&, SDL_Color);
  void (*blendModulated)(SurfaceRaster::Picture, SDL_Surface*, const SDL_Rect&, SDL_Color);
  void (*blend)(SurfaceRaster::Picture, SDL_Surface*, const SDL_Rect&);
};

void FillBaseline(SDL_Surface* s, const SDL_Rect& r, Uint32 p) { FillBody(s, r, p); }
void BlendFillBaseline(SDL_Surface* s, const SDL_Rect& r, SDL_Color c) { BlendFillBody(s, r, c); }
void BlendModulatedBaseline(SurfaceRaster::Picture s, SDL_Surface* t, const SDL_Rect& at, SDL_Color m) {
  BlendModulatedBody(s, t, at, m);
}
void BlendBaseline(SurfaceRaster::Picture s, SDL_Surface* t, const SDL_Rect& at) { BlendBody(s, t, at); }
constexpr Loops kBaseline{FillBaseline, BlendFillBaseline, BlendModulatedBaseline, BlendBaseline};

#ifdef ENGINE_RASTER_WIDE
ENGINE_RASTER_AVX2 void FillWide(SDL_Surface* s, const SDL_Rect& r, Uint32 p) { FillBody(s, r, p); }
ENGINE_RASTER_AVX2 void BlendFillWide(SDL_Surface* s, const SDL_Rect& r, SDL_Color c) { BlendFillBody(s, r, c); }
ENGINE_RASTER_AVX2 void BlendModulatedWide(SurfaceRaster::Picture s, SDL_Surface* t, const SDL_Rect& at, SDL_Color m) {
  BlendModulatedBody(s, t, at, m);
}
ENGINE_RASTER_AVX2 void BlendWide(SurfaceRaster::Picture s, SDL_Surface* t, const SDL_Rect& at) { BlendBody(s, t, at); }
constexpr Loops kWide{FillWide, BlendFillWide, BlendModulatedWide, BlendWide};
#endif

bool ProcessorHasWide() {
#ifdef ENGINE_RASTER_WIDE
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

const Loops* chosen = nullptr;

const Loops& Chosen() {
  if (!chosen) SurfaceRaster::UseWideVectors(true);
  return *chosen;
}

}  // namespace

bool SurfaceRaster::Handles(const SDL_Surface* surface) {
  return surface && surface->pixels && !SDL_MUSTLOCK(surface) && surface->format->format == SDL_PIXELFORMAT_ARGB8888;
}

bool SurfaceRaster::UseWideVectors(bool on) {
  static const bool has = ProcessorHasWide();
#ifdef ENGINE_RASTER_WIDE
  chosen = on && has ? &kWide : &kBaseline;
#else
  chosen = &kBaseline;
#endif
  return on && has;
}

void SurfaceRaster::Fill(SDL_Surface* surface, const SDL_Rect& rect, Uint32 pixel) {
  Chosen().fill(surface, rect, pixel);
}

void SurfaceRaster::BlendFill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color colour) {
  if (colour.a == 0) return;  // adds nothing and keeps every channel
  Chosen().blendFill(surface, rect, colour);
}

void SurfaceRaster::BlendModulated(Picture source, SDL_Surface* target, const SDL_Rect& at, SDL_Color mod) {
  if (mod.a == 0) return;
  Chosen().blendModulated(source, target, at, mod);
}

void SurfaceRaster::Blend(Picture source, SDL_Surface* target, const SDL_Rect& at) {
  Chosen().blend(source, target, at);
}

}  // namespace engine
