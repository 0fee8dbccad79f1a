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

// The surface the engine draws into itself, with SDL's queue drawn first; null where SDL must draw.
SDL_Surface* EngineTarget(const Renderer2D::Impl& impl) {
  if (!impl.engineRaster || !SurfaceRaster::Handles(impl.surface)) return nullptr;
  float scaleX = 0;
  float scaleY = 0;
  SDL_RenderGetScale(impl.renderer, &scaleX, &scaleY);
  if (scaleX != 1.0f || scaleY != 1.0f) return nullptr;
  SDL_RenderFlush(impl.renderer);
  return impl.surface;
}

// Where SDL's software renderer may draw: the viewport, cut to the clip rectangle and to the
// surface. False when nothing is left.
bool DrawLimit(SDL_Renderer* renderer, const SDL_Surface* surface, SDL_Rect& viewport, SDL_Rect& limit) {
  SDL_RenderGetViewport(renderer, &viewport);
  limit = viewport;
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    clip.x += viewport.x;
    clip.y += viewport.y;
    if (!SDL_IntersectRect(&viewport, &clip, &limit)) return false;
  }
  const SDL_Rect whole{0, 0, surface->w, surface->h};
  return SDL_IntersectRect(&limit, &whole, &limit);
}

// The pixels SDL's software renderer fills for `r`: corners truncated towards zero, at least one
// pixel wide and high, moved by the viewport and cut to the limit. False when nothing is left.
bool FilledPixels(SDL_Renderer* renderer, const SDL_Surface* surface, const SDL_FRect& r, SDL_Rect& out) {
  SDL_Rect viewport{};
  SDL_Rect limit{};
  if (!DrawLimit(renderer, surface, viewport, limit)) return false;
  const SDL_Rect rect{static_cast<int>(r.x) + viewport.x, static_cast<int>(r.y) + viewport.y,
                      std::max(static_cast<int>(r.w), 1), std::max(static_cast<int>(r.h), 1)};
  return SDL_IntersectRect(&rect, &limit, &out);
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// SDL's pixels for its scaled copy that lies wholly inside the drawing limit: the source
// stretched by SDL_SoftStretchLinear into a surface of the copy's size, then blitted by SDL with
// the texture's modulation and blend mode. SDL makes and stretches that scratch surface for
// every copy; here it is kept once the copy has been drawn at that size in two frames running.
SDL_Surface* StretchedFor(Renderer2D::Impl& impl, const std::shared_ptr<TextureData>& data, const SDL_Rect& source,
                          int width, int height) {
  auto& copies = data->stretched;
  auto it = std::find_if(copies.begin(), copies.end(), [&](const StretchedCopy& c) {
    return SameRect(c.source, source) && c.width == width && c.height == height;
  });
  if (it == copies.end()) {
    if (copies.empty()) impl.stretching.push_back(data);
    copies.push_back({source, width, height, nullptr, impl.frame});
    return nullptr;
  }
  if (!it->pixels && it->lastFrame < impl.frame) {
    void* pixels = nullptr;
    int pitch = 0;
    Uint32 format = 0;
    SDL_QueryTexture(data->texture, &format, nullptr, nullptr, nullptr);
    if (SDL_LockTexture(data->texture, nullptr, &pixels, &pitch) == 0) {
      SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(pixels, data->width, data->height, 32, pitch, format);
      SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
      if (from && to && SDL_SoftStretchLinear(from, &source, to, nullptr) == 0) std::swap(it->pixels, to);
      SDL_FreeSurface(to);
      SDL_FreeSurface(from);
      SDL_UnlockTexture(data->texture);
    }
  }
  it->lastFrame = impl.frame;
  return it->pixels;
}

// The texture's stretched pixels for a copy seen in one frame only (as under a tween), in a
// surface of the copy's size that the caller frees, as SDL makes one for every scaled copy.
SDL_Surface* StretchedOnce(const TextureData& data, const SDL_Rect& source, int width, int height, Uint32 format) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(data.texture, nullptr, &pixels, &pitch) != 0) return nullptr;
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(pixels, data.width, data.height, 32, pitch, format);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
  if (!from || !to || SDL_SoftStretchLinear(from, &source, to, nullptr) != 0) {
    SDL_FreeSurface(to);
    to = nullptr;
  }
  SDL_FreeSurface(from);
  SDL_UnlockTexture(data.texture);
  return to;
}

// SDL's blend of a picture into the frame, by the engine's loops: SDL blends modulated pictures
// and plain ones with other arithmetic.
void BlendPicture(SurfaceRaster::Picture picture, SDL_Surface* surface, const SDL_Rect& at, SDL_Color mod) {
  if ((mod.r & mod.g & mod.b & mod.a) != 255) {
    SurfaceRaster::BlendModulated(picture, surface, at, mod);
  } else {
    SurfaceRaster::Blend(picture, surface, at);
  }
}

// An unturned copy that lies wholly inside the drawing limit, drawn by the engine. SDL blits an
// unscaled copy from the texture's pixels, and stretches a scaled one by SDL_SoftStretchLinear
// into a surface of the copy's size, which it makes for every copy, then blits that with the
// texture's modulation and blend mode. False where SDL must draw.
bool DrawByEngine(Renderer2D::Impl& impl, const std::shared_ptr<TextureData>& data, const PixelRect& source,
                  const SDL_FRect& destination, const TextureDrawOptions& options) {
  const double angle = options.rotation;
  if (options.flip != Flip::None || static_cast<int>(angle / 360) != angle / 360) return false;
  SDL_Surface* surface = EngineTarget(impl);
  if (!surface) return false;
  const SDL_Rect whole{0, 0, data->width, data->height};
  SDL_Rect src = whole;
  if (!source.Empty()) {
    const SDL_Rect asked{source.x, source.y, source.width, source.height};
    if (!SDL_IntersectRect(&asked, &whole, &src) || !SameRect(asked, src)) return false;
  }
  SDL_Rect viewport{};
  SDL_Rect limit{};
  if (!DrawLimit(impl.renderer, surface, viewport, limit)) return false;
  SDL_Rect dst{static_cast<int>(destination.x) + viewport.x, static_cast<int>(destination.y) + viewport.y,
               static_cast<int>(destination.w), static_cast<int>(destination.h)};
  SDL_Rect inside{};
  if (dst.w <= 0 || dst.h <= 0 || !SDL_IntersectRect(&dst, &limit, &inside) || !SameRect(inside, dst)) return false;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  Uint32 format = 0;
  SDL_GetTextureColorMod(data->texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(data->texture, &a);
  SDL_GetTextureBlendMode(data->texture, &blend);
  SDL_QueryTexture(data->texture, &format, nullptr, nullptr, nullptr);
  const SDL_Color mod{r, g, b, a};
  // The blends the engine's loops give SDL's pixels for.
  const bool engineBlend = blend == SDL_BLENDMODE_BLEND && format == SDL_PIXELFORMAT_ABGR8888;
  if (dst.w == src.w && dst.h == src.h) {
    void* pixels = nullptr;
    int pitch = 0;
    if (!engineBlend || SDL_LockTexture(data->texture, &src, &pixels, &pitch) != 0) return false;
    BlendPicture({pixels, pitch}, surface, dst, mod);
    SDL_UnlockTexture(data->texture);
    return true;
  }
  SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
  if (SDL_GetTextureScaleMode(data->texture, &scaleMode) != 0 || scaleMode != SDL_ScaleModeLinear) return false;
  SDL_Surface* stretched = StretchedFor(impl, data, src, dst.w, dst.h);
  if (!stretched) {
    SDL_Surface* once = engineBlend ? StretchedOnce(*data, src, dst.w, dst.h, format) : nullptr;
    if (!once) return false;
    BlendPicture({once->pixels, once->pitch}, surface, dst, mod);
    SDL_FreeSurface(once);
    return true;
  }
  if (engineBlend) {
    BlendPicture({stretched->pixels, stretched->pitch}, surface, dst, mod);
    return true;
  }
  SDL_SetSurfaceColorMod(stretched, r, g, b);
  SDL_SetSurfaceAlphaMod(stretched, a);
  SDL_SetSurfaceBlendMode(stretched, blend);
  SDL_Rect from{0, 0, dst.w, dst.h};
  return SDL_LowerBlit(stretched, &from, surface, &dst) == 0;
}

// A new frame: stretched copies not drawn in the frame before are let go.
void NextFrame(Renderer2D::Impl& impl) {
  ++impl.frame;
  std::erase_if(impl.stretching, [&](const std::weak_ptr<TextureData>& weak) {
    const std::shared_ptr<TextureData> data = weak.lock();
    if (!data) return true;
    std::erase_if(data->stretched, [&](StretchedCopy& c) {
      if (c.lastFrame + 1 >= impl.frame) return false;
      SDL_FreeSurface(c.pixels);
      return true;
    });
    return data->stretched.empty();
  });
}

}  // namespace

Renderer2D::Impl::~Impl() {
  byPath.clear();
  for (auto& weak : made) {
    if (auto data = weak.lock()) {
      data->ForgetStretched();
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
  // Headless, a texture's pixels are read back to stretch them (SDL's software renderer keeps one
  // copy of them either way).
  const int access = impl_->surface ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
  SDL_Texture* texture =
      SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGBA32, access, image.Width(), image.Height());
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

void Renderer2D::UseEngineRaster(bool on) { impl_->engineRaster = on; }

void Renderer2D::Clear(const Color& colour) {
  NextFrame(*impl_);
  if (SDL_Surface* surface = EngineTarget(*impl_)) {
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
  if (impl_->surface && DrawByEngine(*impl_, texture.data_, source, dst, options)) return;
  const SDL_FPoint pivot{destination.width * options.pivotX, destination.height * options.pivotY};
  SDL_RenderCopyExF(impl_->renderer, sdl, source.Empty() ? nullptr : &src, &dst, options.rotation, &pivot,
                    static_cast<SDL_RendererFlip>(options.flip));
}

void Renderer2D::FillRect(const ScreenRect& rect, const Color& colour) {
  const SDL_FRect r = ToSdl(rect);
  if (SDL_Surface* surface = EngineTarget(*impl_)) {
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
