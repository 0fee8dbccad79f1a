#include "engine/platform/internal/SurfaceRaster.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace engine {
namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface MakeSurface(int w, int h) {
  return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

Uint32 PixelAt(const SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

// Column x holds x in every channel of its own, each channel in another order, so that one
// row meets every value of every channel, and a mixed-up channel shows.
void PaintChannels(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < 256; ++x) {
      const Uint32 a = x, r = 255 - x, g = (x * 7 + 3) & 255, b = (x * 37 + 11) & 255;
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = a << 24 | r << 16 | g << 8 | b;
    }
}

// Every alpha, every colour value and every value beneath, per channel, against SDL's own fill.
TEST(SurfaceRaster, BlendFillGivesSdlsPixelsForEveryAlphaColourAndBackground) {
  Surface sdl = MakeSurface(256, 256);
  Surface ours = MakeSurface(256, 256);
  ASSERT_TRUE(sdl && ours);
  ASSERT_TRUE(SurfaceRaster::Handles(ours.get()));
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdl.get());
  ASSERT_NE(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  int mismatches = 0;
  for (int alpha = 0; alpha <= 255 && mismatches < 5; ++alpha) {
    PaintChannels(sdl.get());
    PaintChannels(ours.get());
    for (int row = 0; row < 256; ++row) {
      const SDL_Color c{static_cast<Uint8>(row), static_cast<Uint8>((row * 5 + 1) & 255),
                        static_cast<Uint8>(255 - row), static_cast<Uint8>(alpha)};
      const SDL_Rect rect{0, row, 256, 1};
      SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(renderer, &rect);
      SurfaceRaster::BlendFill(ours.get(), rect, c);
    }
    SDL_RenderFlush(renderer);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x)
        if (PixelAt(sdl.get(), x, y) != PixelAt(ours.get(), x, y) && ++mismatches <= 5) {
          ADD_FAILURE() << "alpha " << alpha << ", colour row " << y << ", background column " << x << ": SDL "
                        << std::hex << PixelAt(sdl.get(), x, y) << ", ours " << PixelAt(ours.get(), x, y);
        }
  }
  SDL_DestroyRenderer(renderer);
}

// SDL's blend of a modulated 32-bit ABGR picture onto the frame, for every alpha, every value
// and every value beneath, per channel, under modulations of colour, of alpha and of both.
TEST(SurfaceRaster, BlendModulatedGivesSdlsPixelsForEveryAlphaValueAndBackground) {
  Surface source(SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ABGR8888));
  Surface sdl = MakeSurface(256, 256);
  Surface ours = MakeSurface(256, 256);
  ASSERT_TRUE(source && sdl && ours);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const Uint32 a = y, r = x, g = (x * 7 + 3) & 255, b = (x * 37 + 11) & 255;
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(source->pixels) + y * source->pitch)[x] =
          a << 24 | b << 16 | g << 8 | r;
    }
  const SDL_Color mods[] = {{237, 225, 200, 255}, {255, 255, 255, 153}, {90, 180, 0, 200}};
  int mismatches = 0;
  for (const SDL_Color& mod : mods) {
    SDL_SetSurfaceColorMod(source.get(), mod.r, mod.g, mod.b);
    SDL_SetSurfaceAlphaMod(source.get(), mod.a);
    SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_BLEND);
    for (Uint32 v = 0; v < 256 && mismatches < 5; ++v) {
      const Uint32 beneath = v << 24 | (255 - v) << 16 | ((v * 5 + 1) & 255) << 8 | v;
      SDL_FillRect(sdl.get(), nullptr, beneath);
      SDL_FillRect(ours.get(), nullptr, beneath);
      SDL_Rect at{0, 0, 256, 256};
      SDL_BlitSurface(source.get(), nullptr, sdl.get(), &at);
      SurfaceRaster::BlendModulated(source.get(), ours.get(), {0, 0, 256, 256}, mod);
      for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
          if (PixelAt(sdl.get(), x, y) != PixelAt(ours.get(), x, y) && ++mismatches <= 5) {
            ADD_FAILURE() << "modulation " << int(mod.r) << "," << int(mod.g) << "," << int(mod.b) << ","
                          << int(mod.a) << ", alpha row " << y << ", value column " << x << ", beneath " << v
                          << ": SDL " << std::hex << PixelAt(sdl.get(), x, y) << ", ours " << PixelAt(ours.get(), x, y);
          }
    }
  }
}

// Only the rectangle changes, on a surface whose rows are longer than its width.
TEST(SurfaceRaster, FillsTouchOnlyTheirRectangle) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, 10, 6, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_TRUE(s);
  SDL_FillRect(s.get(), nullptr, 0xff102030u);
  SurfaceRaster::Fill(s.get(), {2, 1, 3, 2}, 0xffffffffu);
  SurfaceRaster::BlendFill(s.get(), {6, 3, 4, 3}, SDL_Color{255, 255, 255, 128});
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool filled = x >= 2 && x < 5 && y >= 1 && y < 3;
      const bool blended = x >= 6 && y >= 3;
      const Uint32 expected = filled ? 0xffffffffu : blended ? 0xff878f97u : 0xff102030u;
      EXPECT_EQ(PixelAt(s.get(), x, y), expected) << x << "," << y;
    }
}

TEST(SurfaceRaster, HandlesOnlyUnlockedArgbSurfaces) {
  Surface argb = MakeSurface(4, 4);
  Surface abgr(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888));
  EXPECT_TRUE(SurfaceRaster::Handles(argb.get()));
  EXPECT_FALSE(SurfaceRaster::Handles(abgr.get()));
  EXPECT_FALSE(SurfaceRaster::Handles(nullptr));
}

}  // namespace
}  // namespace engine
