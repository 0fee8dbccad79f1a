#include "engine/platform/internal/SurfaceRaster.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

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

// Each test runs with the AVX2 loops (where the processor has them) and with the baseline ones.
class SurfaceRasterLoops : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { SurfaceRaster::UseWideVectors(GetParam()); }
  void TearDown() override { SurfaceRaster::UseWideVectors(true); }
};

INSTANTIATE_TEST_SUITE_P(Vectors, SurfaceRasterLoops, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Wide" : "Baseline"; });

// Every alpha, every colour value and every value beneath, per channel, against SDL's own fill.
TEST_P(SurfaceRasterLoops, BlendFillGivesSdlsPixelsForEveryAlphaColourAndBackground) {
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

// A 32-bit ABGR picture whose row y has alpha y and column x holds x in red and other values in
// green and blue, so that one picture meets every alpha with every value of every channel.
Surface AlphaValuePicture() {
  Surface source(SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ABGR8888));
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const Uint32 a = y, r = x, g = (x * 7 + 3) & 255, b = (x * 37 + 11) & 255;
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(source->pixels) + y * source->pitch)[x] =
          a << 24 | b << 16 | g << 8 | r;
    }
  return source;
}

// SDL's blend of a modulated 32-bit ABGR picture onto the frame, for every alpha, every value
// and every value beneath, per channel, under modulations of colour, of alpha and of both.
TEST_P(SurfaceRasterLoops, BlendModulatedGivesSdlsPixelsForEveryAlphaValueAndBackground) {
  Surface source = AlphaValuePicture();
  Surface sdl = MakeSurface(256, 256);
  Surface ours = MakeSurface(256, 256);
  ASSERT_TRUE(source && sdl && ours);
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
      SurfaceRaster::BlendModulated({source->pixels, source->pitch}, ours.get(), {0, 0, 256, 256}, mod);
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

// SDL's blend of an unmodulated picture, which rounds otherwise, likewise; the values beneath
// differ per channel, since red and blue are worked out side by side in one word.
TEST_P(SurfaceRasterLoops, BlendGivesSdlsPixelsForEveryAlphaValueAndBackground) {
  Surface source = AlphaValuePicture();
  Surface sdl = MakeSurface(256, 256);
  Surface ours = MakeSurface(256, 256);
  ASSERT_TRUE(source && sdl && ours);
  SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_BLEND);
  int mismatches = 0;
  for (Uint32 v = 0; v < 256 && mismatches < 5; ++v) {
    const Uint32 beneath = (255 - v) << 24 | v << 16 | ((v * 5 + 1) & 255) << 8 | (v ^ 0x5A);
    SDL_FillRect(sdl.get(), nullptr, beneath);
    SDL_FillRect(ours.get(), nullptr, beneath);
    SDL_Rect at{0, 0, 256, 256};
    SDL_BlitSurface(source.get(), nullptr, sdl.get(), &at);
    SurfaceRaster::Blend({source->pixels, source->pitch}, ours.get(), {0, 0, 256, 256});
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x)
        if (PixelAt(sdl.get(), x, y) != PixelAt(ours.get(), x, y) && ++mismatches <= 5) {
          ADD_FAILURE() << "alpha row " << y << ", value column " << x << ", beneath " << v << ": SDL " << std::hex
                        << PixelAt(sdl.get(), x, y) << ", ours " << PixelAt(ours.get(), x, y);
        }
  }
}

// Only the rectangle changes, on a surface whose rows are longer than its width.
TEST_P(SurfaceRasterLoops, FillsTouchOnlyTheirRectangle) {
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

// The formulas as documented, one pixel at a time, for rows of every length up to a few vectors
// and at several starts, so that the last pixels of a row, done apart from the rest, are checked.
Uint32 Channel(Uint32 pixel, int shift) { return pixel >> shift & 0xFF; }

Uint32 ReferenceBlendFill(Uint32 d, SDL_Color c) {
  const Uint32 a = c.a, keep = 255 - a;
  auto mix = [&](Uint32 colour, int shift) { return (colour * a / 255 + Channel(d, shift) * keep / 255) << shift; };
  return (a + Channel(d, 24) * keep / 255) << 24 | mix(c.r, 16) | mix(c.g, 8) | mix(c.b, 0);
}

Uint32 ReferenceBlendModulated(Uint32 d, Uint32 abgr, SDL_Color m) {
  const Uint32 a = Channel(abgr, 24) * m.a / 255, keep = 255 - a;
  auto mix = [&](Uint32 value, Uint32 mod, int shift) {
    Uint32 colour = value * mod / 255;
    if (a != 255) colour = colour * a / 255;
    return (colour + Channel(d, shift) * keep / 255) << shift;
  };
  return (a + Channel(d, 24) * keep / 255) << 24 | mix(Channel(abgr, 0), m.r, 16) | mix(Channel(abgr, 8), m.g, 8) |
         mix(Channel(abgr, 16), m.b, 0);
}

Uint32 ReferenceBlend(Uint32 d, Uint32 abgr) {
  const Uint32 s = (abgr & 0xFF00FF00u) | Channel(abgr, 0) << 16 | Channel(abgr, 16), a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const Uint32 redBlue = ((d & 0xFF00FFu) + (((s & 0xFF00FFu) - (d & 0xFF00FFu)) * a >> 8)) & 0xFF00FFu;
  const Uint32 green = ((d & 0xFF00u) + (((s & 0xFF00u) - (d & 0xFF00u)) * a >> 8)) & 0xFF00u;
  return (a + (Channel(d, 24) * (255 - a) >> 8)) << 24 | redBlue | green;
}

Uint32 Varied(int i) { return static_cast<Uint32>(i) * 0x9E3779B1u; }

TEST_P(SurfaceRasterLoops, RowsOfEveryLengthGiveThePixelFormulaAndTouchNothingElse) {
  constexpr int kWidth = 40;
  Surface target = MakeSurface(kWidth, 3);
  Surface source(SDL_CreateRGBSurfaceWithFormat(0, kWidth, 3, 32, SDL_PIXELFORMAT_ABGR8888));
  ASSERT_TRUE(target && source);
  // Clear and opaque source pixels among the others: the plain blend takes them apart.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int i = y * kWidth + x;
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(source->pixels) + y * source->pitch)[x] =
          i % 5 == 0 ? Varied(i) & 0x00FFFFFFu : i % 5 == 1 ? Varied(i) | 0xFF000000u : Varied(i + 1000);
    }
  const SDL_Color colours[] = {{200, 10, 90, 1}, {37, 255, 128, 128}, {255, 255, 255, 254}, {9, 8, 7, 255}};
  const SDL_Color mods[] = {{255, 255, 255, 255}, {90, 180, 0, 200}, {237, 225, 200, 1}};
  auto paint = [&] {
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < kWidth; ++x)
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch)[x] = Varied(y * 64 + x);
  };
  // `want` gives a pixel inside the rectangle from the one before and the source pixel over it.
  auto check = [&](const char* what, const SDL_Rect& rect, auto want) {
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Uint32 before = Varied(y * 64 + x);
        const bool inside = y >= rect.y && y < rect.y + rect.h && x >= rect.x && x < rect.x + rect.w;
        const Uint32 over = inside ? PixelAt(source.get(), x - rect.x, y - rect.y) : 0;
        ASSERT_EQ(PixelAt(target.get(), x, y), inside ? want(before, over) : before)
            << what << ", rectangle " << rect.x << "," << rect.y << " " << rect.w << "x" << rect.h << ", pixel " << x
            << "," << y;
      }
  };
  // Rows from several starts, and whole rows, which lie end to end in memory.
  std::vector<SDL_Rect> rects;
  for (int start : {0, 1, 3, 7})
    for (int width = 1; width <= 27; ++width) rects.push_back({start, 1, width, 1});
  rects.push_back({0, 1, kWidth, 2});
  rects.push_back({0, 0, kWidth, 3});
  for (const SDL_Rect& rect : rects) {
    paint();
    SurfaceRaster::Fill(target.get(), rect, 0x12345678u);
    check("fill", rect, [](Uint32, Uint32) { return 0x12345678u; });
    for (const SDL_Color& c : colours) {
      paint();
      SurfaceRaster::BlendFill(target.get(), rect, c);
      check("blended fill", rect, [&](Uint32 d, Uint32) { return ReferenceBlendFill(d, c); });
    }
    paint();
    SurfaceRaster::Blend({source->pixels, source->pitch}, target.get(), rect);
    check("blend", rect, [](Uint32 d, Uint32 s) { return ReferenceBlend(d, s); });
    for (const SDL_Color& m : mods) {
      paint();
      SurfaceRaster::BlendModulated({source->pixels, source->pitch}, target.get(), rect, m);
      check("modulated blend", rect, [&](Uint32 d, Uint32 s) { return ReferenceBlendModulated(d, s, m); });
    }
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
