#pragma once
// Internal to engine/platform (includes SDL): fills and blends of a 32-bit ARGB software surface
// that give the very pixels SDL's software renderer gives, without its cost. SDL clears with
// streaming stores that push the frame out of the cache just before it is drawn over, and blends
// a fill or a tinted picture pixel by pixel with a division per channel; a frame-sized dim cost
// it about 3 ms, the board's four tinted panels over 1 ms.
#include <SDL.h>

namespace engine {

class SurfaceRaster {
 public:
  // Whether these fills can draw into `surface`: unlocked, 32-bit ARGB.
  static bool Handles(const SDL_Surface* surface);
  // The loops use AVX2 where the processor has it (the default); off, they take the baseline
  // code, which must give the same bytes (tests run both). Gives whether AVX2 is used now.
  static bool UseWideVectors(bool on);
  // `rect` lies inside the surface. Every pixel becomes `pixel` (a value of the surface's format).
  static void Fill(SDL_Surface* surface, const SDL_Rect& rect, Uint32 pixel);
  // `rect` lies inside the surface. SDL's blended fill: the colour is multiplied by its alpha
  // (x * a / 255, rounded down), then each channel becomes colour + channel * (255 - a) / 255,
  // and alpha becomes a + alpha * (255 - a) / 255.
  static void BlendFill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color colour);
  // A picture of 32-bit ABGR pixels (what textures hold), rows `pitch` bytes apart, its top-left
  // pixel at `pixels`; it is as large as the rectangle it is drawn into.
  struct Picture {
    const void* pixels;
    int pitch;
  };
  // `at` lies inside `target`. SDL's blend of a modulated picture: each channel times its
  // modulation (x * m / 255, rounded down), the colour then multiplied by its alpha unless opaque,
  // and blended with the target as a fill is.
  static void BlendModulated(Picture source, SDL_Surface* target, const SDL_Rect& at, SDL_Color mod);
  // `at` lies inside `target`. SDL's blend of a picture it does not modulate, which works in
  // 256ths: a clear pixel keeps the target, an opaque one replaces it, any other moves the red and
  // blue (side by side in one 32-bit word) and the green by (source - target) * alpha >> 8, in
  // unsigned 32-bit arithmetic, and takes alpha + target alpha * (255 - alpha) >> 8 as its alpha.
  static void Blend(Picture source, SDL_Surface* target, const SDL_Rect& at);
};

}  // namespace engine
