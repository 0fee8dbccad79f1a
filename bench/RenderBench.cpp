// One world frame of 200 sprites and 10 particle emitters through the engine, headless with the
// software renderer, beside a bare SDL loop that draws the same textures as often, in one run.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/math/RandomSource.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"

namespace {

using namespace engine;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kSprites = 200;
constexpr int kEmitters = 10;
const char* const kEmoji[] = {"😀", "❤️", "🍎", "⭐", "🐱", "🌈", "🎈", "🍕"};

struct Quad {
  // Borrowed from a sprite, so a quad may be used only while its Scene lives; the destructor
  // clears the sprite cache.
  const Image* image;
  SDL_FRect dest;
  // Clockwise, as SDL_RenderCopyExF takes it, which is why the engine's angle is negated when a
  // quad is stored.
  double degrees;
};

// The scene both loops draw: emoji sprites over the view, and the emitters' steady state.
struct Scene {
  HeadlessPlatform platform;
  std::vector<Quad> quads;
  int particles = 0;

  Scene() {
    // Must come before the platform starts SDL; the final 0 leaves a driver already chosen in the
    // environment as it is.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Engine::ResetForTests();
    PlatformConfig config;
    config.width = kWidth;
    config.height = kHeight;
    platform.Init(config);
    Screen::SetSize(kWidth, kHeight);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    // The fixed seed gives both benchmarks the same scene. Adding or reordering draws from this
    // source changes everything placed after them.
    RandomSource random(42);
    // The view is taken as 10 world units high, so a unit is 960 / 10 = 96 pixels. The width is
    // then 540 / 96 = 5.625 units, which keeps sprite centres within 2.6 of the middle on the
    // screen.
    const float ppu = kHeight / 10.0f;
    for (int i = 0; i < kSprites; ++i) {
      Ref<Sprite> sprite = Sprite::FromEmoji(kEmoji[i % 8]);
      GameObject* go = GameObject::Create("sprite");
      const Vector3 p(random.Range(-2.6f, 2.6f), random.Range(-4.8f, 4.8f), 0);
      const float degrees = random.Range(0.0f, 360.0f);
      go->transform()->SetPositionAndRotation(p, Quaternion::Euler(0, 0, degrees));
      go->transform()->setLocalScale({0.6f, 0.6f, 1});
      auto* r = go->AddComponent<SpriteRenderer>();
      r->setSprite(sprite);
      // Orders cycle from 0 to 4, while the quads below stay in creation order.
      r->setSortingOrder(i % 5);
      const Vector2 size = r->WorldSize() * ppu;
      // Turns a centre in world units, y up, into a top-left corner in pixels, y down. A 60 by 60
      // pixel sprite at (1, 2) gets x = 270 + 96 - 30 = 336 and y = 480 - 192 - 30 = 258.
      quads.push_back({sprite->image(), {kWidth / 2 + p.x * ppu - size.x / 2, kHeight / 2 - p.y * ppu - size.y / 2,
                                         size.x, size.y}, -degrees});
    }
    for (int i = 0; i < kEmitters; ++i) {
      GameObject* go = GameObject::Create("emitter");
      go->transform()->setPosition({random.Range(-2.0f, 2.0f), random.Range(-4.0f, 4.0f), 0});
      auto* ps = go->AddComponent<ParticleSystem>();
      ps->main().looping = true;
      ps->main().startSpeed = ParticleRange(0.5f, 2.0f);
      ps->main().startSize = 0.2f;
      ps->emission().rateOverTime = 30.0f;
    }
    WorldRenderer::Install(platform.Renderer());
    Engine::StepFrames(90);  // the emitters reach their steady count
    // Counted only after the warm-up, since this total fixes how many dots the bare loop draws.
    for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>()) particles += ps->particleCount();
    const Image* dot = Sprite::SoftDot()->image();
    for (int i = 0; i < particles; ++i) {
      // The 0.2 repeats the emitters' startSize and must change with it: 0.2 * 96 = 19.2 pixels.
      // The dots match the particles in number and nominal size, not in position.
      const float s = 0.2f * ppu;
      quads.push_back({dot, {random.Range(0.0f, kWidth - s), random.Range(0.0f, kHeight - s), s, s}, 0.0});
    }
  }
  ~Scene() {
    // The sprite cache is emptied while the platform still runs, because its shutdown takes the
    // renderer away.
    WorldRenderer::Reset();
    Engine::ResetForTests();
    Sprite::ClearCache();
    platform.Shutdown();
  }
};

void BM_EngineWorldFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    // A fixed step advances the particles by the same simulated time each iteration, however fast
    // the machine is.
    Engine::Step(1.0 / 60.0);
    scene.platform.Renderer().Present();
  }
  state.counters["sprites"] = kSprites;
  state.counters["particles"] = scene.particles;
}
BENCHMARK(BM_EngineWorldFrame)->Unit(benchmark::kMillisecond);

SDL_Texture* Upload(SDL_Renderer* renderer, const Image& image) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.Width(),
                                     image.Height());
  // The pitch is the width times 4 because RGBA32 has four bytes a pixel.
  SDL_UpdateTexture(t, nullptr, image.Bytes().data(), image.Width() * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

void BM_BareSdlFrame(benchmark::State& state) {
  Scene scene;  // only for its textures and quads
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  // Draws straight into the surface, so the surface has to outlive the renderer.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::vector<std::pair<const Image*, SDL_Texture*>> textures;
  std::vector<SDL_Texture*> perQuad;
  for (const Quad& q : scene.quads) {
    SDL_Texture* t = nullptr;
    // Images are matched by address, so quads sharing an image share one texture. The search runs
    // before the timed loop, which then needs only an index.
    for (auto& [image, texture] : textures)
      if (image == q.image) t = texture;
    if (!t) textures.emplace_back(q.image, t = Upload(renderer, *q.image));
    perQuad.push_back(t);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 48, 77, 120, 255);
    SDL_RenderClear(renderer);
    for (size_t i = 0; i < scene.quads.size(); ++i) {
      // Full colour and alpha leave the pixels unchanged, but the two calls are still made and
      // timed for each quad.
      SDL_SetTextureColorMod(perQuad[i], 255, 255, 255);
      SDL_SetTextureAlphaMod(perQuad[i], 255);
      // The null source takes the whole texture, and the null centre rotates about the middle of
      // dest, the point the quad was placed by.
      SDL_RenderCopyExF(renderer, perQuad[i], nullptr, &scene.quads[i].dest, scene.quads[i].degrees, nullptr,
                        SDL_FLIP_NONE);
    }
    SDL_RenderPresent(renderer);
  }
  // Textures go before their renderer, because destroying an SDL renderer frees its textures too.
  for (auto& [image, texture] : textures) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  state.counters["quads"] = static_cast<double>(scene.quads.size());
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
