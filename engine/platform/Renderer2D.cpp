#include "engine/platform/Renderer2D.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/platform/internal/RendererImpl.h"
#include "engine/platform/internal/SurfaceRaster.h"

namespace engine {
namespace {

uint8_t ToByte(float channel) {
  return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

void SetDrawColour(SDL_Renderer* renderer, const Color& c) {
  const uint8_t alpha = ToByte(c.a);
  // An opaque colour blends to itself: the software renderer then fills without blending.
  SDL_SetRenderDrawBlendMode(renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), alpha);
}

SDL_FRect ToSdl(const ScreenRect& r) { return {r.x, r.y, r.width, r.height}; }

SDL_Color ToBytes(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// The surface the engine fills itself, with SDL's queue drawn first; null where SDL must draw.
SDL_Surface* EngineFillTarget(const Renderer2D::Impl& impl) {
  if (!impl.engineFills || !SurfaceRaster::Handles(impl.surface)) return nullptr;
  float scaleX = 0;
  float scaleY = 0;
  SDL_RenderGetScale(impl.renderer, &scaleX, &scaleY);
  if (scaleX != 1.0f || scaleY != 1.0f) return nullptr;
  SDL_RenderFlush(impl.renderer);
  return impl.surface;
}

// The pixels SDL's software renderer fills for `r`: corners truncated towards zero, at least one
// pixel wide and high, moved by the viewport, cut to the clip rectangle (or the viewport) and
// to the surface. False when nothing is left.
bool FilledPixels(SDL_Renderer* renderer, const SDL_Surface* surface, const SDL_FRect& r, SDL_Rect& out) {
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer, &viewport);
  SDL_Rect rect{static_cast<int>(r.x) + viewport.x, static_cast<int>(r.y) + viewport.y,
                std::max(static_cast<int>(r.w), 1), std::max(static_cast<int>(r.h), 1)};
  SDL_Rect limit = viewport;
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    clip.x += viewport.x;
    clip.y += viewport.y;
    if (!SDL_IntersectRect(&viewport, &clip, &limit)) return false;
  }
  const SDL_Rect whole{0, 0, surface->w, surface->h};
  return SDL_IntersectRect(&limit, &whole, &limit) && SDL_IntersectRect(&rect, &limit, &out);
}

}  // namespace

Renderer2D::Impl::~Impl() {
  byPath.clear();
  for (auto& weak : made) {
    if (auto data = weak.lock()) {
      SDL_DestroyTexture(data->texture);
      data->texture = nullptr;
    }
  }
  if (renderer) SDL_DestroyRenderer(renderer);
}

Renderer2D::Renderer2D(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer2D::~Renderer2D() = default;

int Renderer2D::OutputWidth() const {
  int w = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, nullptr);
  return w;
}

int Renderer2D::OutputHeight() const {
  int h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, nullptr, &h);
  return h;
}

std::string Renderer2D::Name() const {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(impl_->renderer, &info);
  return info.name ? info.name : "";
}

Texture Renderer2D::CreateTexture(const Image& image) {
  if (image.Empty()) {
    Log::Error("Renderer2D: cannot make a texture of an empty image");
    return {};
  }
  SDL_Texture* texture = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           image.Width(), image.Height());
  if (!texture) {
    Log::Error(fmt::format("Renderer2D: cannot make a {}x{} texture: {}", image.Width(), image.Height(),
                           SDL_GetError()));
    return {};
  }
  SDL_UpdateTexture(texture, nullptr, image.Bytes().data(), image.Width() * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  auto data = std::make_shared<TextureData>();
  data->texture = texture;
  data->width = image.Width();
  data->height = image.Height();
  data->owner = impl_.get();
  // Forget handles that died so the list stays as long as the live textures.
  std::erase_if(impl_->made, [](const std::weak_ptr<TextureData>& w) { return w.expired(); });
  impl_->made.push_back(data);
  return Texture(std::move(data));
}

size_t Renderer2D::LiveTextureCount() const {
  return static_cast<size_t>(std::count_if(impl_->made.begin(), impl_->made.end(),
                                           [](const std::weak_ptr<TextureData>& w) { return !w.expired(); }));
}

Texture Renderer2D::LoadTexture(const std::filesystem::path& pngPath) {
  const std::string key = pngPath.lexically_normal().string();
  if (auto it = impl_->byPath.find(key); it != impl_->byPath.end()) return it->second;
  Texture texture;
  if (std::optional<Image> image = Image::LoadPng(pngPath)) texture = CreateTexture(*image);
  impl_->byPath.emplace(key, texture);
  return texture;
}

void Renderer2D::UseEngineFills(bool on) { impl_->engineFills = on; }

void Renderer2D::Clear(const Color& colour) {
  if (SDL_Surface* surface = EngineFillTarget(*impl_)) {
    const SDL_Color c = ToBytes(colour);
    SurfaceRaster::Fill(surface, {0, 0, surface->w, surface->h}, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
    return;
  }
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(impl_->renderer, ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a));
  SDL_RenderClear(impl_->renderer);
}

void Renderer2D::DrawTexture(const Texture& texture, const PixelRect& source, const ScreenRect& destination,
                             const TextureDrawOptions& options) {
  if (!texture.Valid() || texture.data_->owner != impl_.get()) return;
  SDL_Texture* sdl = texture.data_->texture;
  SDL_SetTextureColorMod(sdl, ToByte(options.tint.r), ToByte(options.tint.g), ToByte(options.tint.b));
  SDL_SetTextureAlphaMod(sdl, ToByte(options.tint.a));
  const SDL_Rect src{source.x, source.y, source.width, source.height};
  const SDL_FRect dst = ToSdl(destination);
  const SDL_FPoint pivot{destination.width * options.pivotX, destination.height * options.pivotY};
  SDL_RenderCopyExF(impl_->renderer, sdl, source.Empty() ? nullptr : &src, &dst, options.rotation, &pivot,
                    static_cast<SDL_RendererFlip>(options.flip));
}

void Renderer2D::FillRect(const ScreenRect& rect, const Color& colour) {
  const SDL_FRect r = ToSdl(rect);
  if (SDL_Surface* surface = EngineFillTarget(*impl_)) {
    SDL_Rect pixels{};
    if (!FilledPixels(impl_->renderer, surface, r, pixels)) return;
    const SDL_Color c = ToBytes(colour);
    if (c.a == 255) {
      SurfaceRaster::Fill(surface, pixels, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
    } else {
      SurfaceRaster::BlendFill(surface, pixels, c);
    }
    return;
  }
  SetDrawColour(impl_->renderer, colour);
  SDL_RenderFillRectF(impl_->renderer, &r);
}

void Renderer2D::DrawRectOutline(const ScreenRect& rect, const Color& colour) {
  SetDrawColour(impl_->renderer, colour);
  const SDL_FRect r = ToSdl(rect);
  SDL_RenderDrawRectF(impl_->renderer, &r);
}

void Renderer2D::SetClipRect(const PixelRect& rect) {
  const SDL_Rect r{rect.x, rect.y, std::max(rect.width, 0), std::max(rect.height, 0)};
  SDL_RenderSetClipRect(impl_->renderer, &r);
}

void Renderer2D::ClearClipRect() { SDL_RenderSetClipRect(impl_->renderer, nullptr); }

Image Renderer2D::ReadPixels() const {
  Image image(OutputWidth(), OutputHeight());
  if (image.Empty()) return image;
  if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Bytes().data(),
                           image.Width() * 4) != 0) {
    Log::Error(fmt::format("Renderer2D: cannot read the frame's pixels: {}", SDL_GetError()));
    return {};
  }
  return image;
}

void Renderer2D::Present() { SDL_RenderPresent(impl_->renderer); }

}  // namespace engine
