#pragma once
// The 2D renderer the engine draws with, over SDL's renderer. Screen coordinates are pixels from
// the top-left, y down. Callers never see SDL: the platforms build the Impl.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/platform/Image.h"
#include "engine/platform/PixelRect.h"
#include "engine/platform/ScreenRect.h"
#include "engine/platform/Texture.h"
#include "engine/platform/TextureDrawOptions.h"

namespace engine {

class Renderer2D {
 public:
  struct Impl;
  explicit Renderer2D(std::unique_ptr<Impl> impl);
  ~Renderer2D();
  Renderer2D(const Renderer2D&) = delete;
  Renderer2D& operator=(const Renderer2D&) = delete;

  int OutputWidth() const;
  int OutputHeight() const;
  // SDL's name of the back end: "software", "opengl", ...
  std::string Name() const;

  // An empty image or a failure gives an invalid texture and logs why.
  Texture CreateTexture(const Image& image);
  // Cached by path: the same path gives the same texture; a failed load is logged once and cached.
  Texture LoadTexture(const std::filesystem::path& pngPath);
  // Textures of this renderer that some handle still holds.
  size_t LiveTextureCount() const;

  void Clear(const Color& colour);
  // An empty `source` takes the whole texture. Invalid textures draw nothing.
  void DrawTexture(const Texture& texture, const PixelRect& source, const ScreenRect& destination,
                   const TextureDrawOptions& options = {});
  void FillRect(const ScreenRect& rect, const Color& colour);
  void DrawRectOutline(const ScreenRect& rect, const Color& colour);
  // Headless, the clears, plain-colour fills and unturned blended copies go into the engine's own
  // surface through the engine's loops, and scaled copies drawn at one size frame after frame
  // keep their stretched pixels, which gives the pixels SDL's software renderer gives at a
  // fraction of its cost; off, everything goes through SDL (tests compare the two, benchmarks
  // record SDL's calls).
  void UseEngineRaster(bool on);
  // Drawing is limited to `rect` until ClearClipRect.
  void SetClipRect(const PixelRect& rect);
  void ClearClipRect();

  // The frame drawn so far; call before Present.
  Image ReadPixels() const;
  void Present();

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
