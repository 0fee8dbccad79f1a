// The bare SDL program the game's start-up and memory are measured against: it starts SDL's
// video, makes a software renderer over a 540x960 surface as the headless game does, uploads one
// emoji-sized texture and draws 21 quads of it a frame for the given number of frames.
#include <SDL.h>

#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 1;
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!renderer) return 1;
  std::vector<Uint32> pixels(136 * 128, 0xff30a0ffu);
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 136, 128);
  SDL_UpdateTexture(texture, nullptr, pixels.data(), 136 * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  for (int frame = 0; frame < frames; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 48, 77, 120, 255);
    SDL_RenderClear(renderer);
    for (int i = 0; i < 21; ++i) {
      const SDL_FRect dest{static_cast<float>(20 + (i % 5) * 100), static_cast<float>(100 + (i / 5) * 150), 72, 68};
      SDL_RenderCopyExF(renderer, texture, nullptr, &dest, 0.0, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  SDL_Quit();
  return 0;
}
