#pragma once
// Internal to engine/platform (includes SDL): the state behind Renderer2D, built by the platforms.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/Renderer2D.h"
#include "engine/platform/internal/TextureData.h"

namespace engine {

struct Renderer2D::Impl {
  explicit Impl(SDL_Renderer* r) : renderer(r) {}
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  SDL_Renderer* renderer = nullptr;  // owned
  // The software surface the renderer draws into, when the engine made it (headless); null for
  // a window, whose pixels SDL owns.
  SDL_Surface* surface = nullptr;
  bool engineRaster = true;
  // Frames counted by their clears; the textures that keep stretched copies.
  uint64_t frame = 0;
  std::vector<std::weak_ptr<TextureData>> stretching;
  // Every texture made here, so that none outlives the SDL renderer that owns its memory.
  std::vector<std::weak_ptr<TextureData>> made;
  std::unordered_map<std::string, Texture> byPath;
};

}  // namespace engine
