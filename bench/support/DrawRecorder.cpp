/*
 * Defines SDL's renderer entry points inside the program, so its draw calls land here, are noted
 * while recording is on, and then go on to SDL's own functions found through dlsym. Start empties
 * the shared recording and opens it, the entry points append to it in call order, and Stop hands
 * it over. Replay uses the looked-up functions directly, so replayed draws are not recorded again.
 * The state is plain globals without a lock, so recording and drawing belong on one thread.
 */
#include "support/DrawRecorder.h"

#include <dlfcn.h>

namespace {

bool recording = false;
bench::Recording current;

// RTLD_NEXT looks past the program's own definition of the name to the next library that has it; a
// plain lookup could find the function above it and recurse. The bytes are copied because dlsym
// returns an object pointer, and the assertion makes sure both kinds have the same size.
template <class F>
F Real(const char* name) {
  static_assert(sizeof(F) == sizeof(void*));
  void* symbol = dlsym(RTLD_NEXT, name);
  F f;
  __builtin_memcpy(&f, &symbol, sizeof f);
  return f;
}

using CopyEx = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double, const SDL_FPoint*,
                       SDL_RendererFlip);
using FillF = int (*)(SDL_Renderer*, const SDL_FRect*);
using ClearF = int (*)(SDL_Renderer*);
using ClipF = int (*)(SDL_Renderer*, const SDL_Rect*);

CopyEx RealCopy() {
  static CopyEx f = Real<CopyEx>("SDL_RenderCopyExF");
  return f;
}
FillF RealFill() {
  static FillF f = Real<FillF>("SDL_RenderFillRectF");
  return f;
}
ClearF RealClear() {
  static ClearF f = Real<ClearF>("SDL_RenderClear");
  return f;
}
ClipF RealClip() {
  static ClipF f = Real<ClipF>("SDL_RenderSetClipRect");
  return f;
}

// Each call overwrites the renderer, so a recording holds the last one used and Replay sends every
// call to it.
void Note(SDL_Renderer* renderer, const bench::DrawCall& call) {
  current.renderer = renderer;
  current.calls.push_back(call);
}

}  // namespace

extern "C" {

int SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                      const SDL_FRect* destination, const double angle, const SDL_FPoint* centre,
                      const SDL_RendererFlip flip) {
  if (recording) {
    bench::DrawCall call{bench::DrawCall::Copy};
    call.texture = texture;
    // A null source means the whole texture. The flag keeps that apart from a real rectangle, and
    // Replay turns it back into null.
    call.wholeSource = source == nullptr;
    if (source) call.source = *source;
    if (destination) call.destination = *destination;
    call.angle = angle;
    if (centre) call.centre = *centre;
    call.flip = flip;
    // Modulation is state of the texture, not an argument of the draw, so it has to be read now:
    // the next draw may use the same texture in another colour.
    SDL_GetTextureColorMod(texture, &call.colour.r, &call.colour.g, &call.colour.b);
    SDL_GetTextureAlphaMod(texture, &call.colour.a);
    Note(renderer, call);
  }
  return RealCopy()(renderer, texture, source, destination, angle, centre, flip);
}

int SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* rect) {
  if (recording) {
    bench::DrawCall call{bench::DrawCall::Fill};
    if (rect) call.destination = *rect;
    SDL_GetRenderDrawColor(renderer, &call.colour.r, &call.colour.g, &call.colour.b, &call.colour.a);
    Note(renderer, call);
  }
  return RealFill()(renderer, rect);
}

int SDL_RenderClear(SDL_Renderer* renderer) {
  if (recording) {
    bench::DrawCall call{bench::DrawCall::Clear};
    SDL_GetRenderDrawColor(renderer, &call.colour.r, &call.colour.g, &call.colour.b, &call.colour.a);
    Note(renderer, call);
  }
  return RealClear()(renderer);
}

int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
  if (recording) {
    // A null rectangle switches clipping off, which gets a kind of its own so that Replay can pass
    // null again.
    bench::DrawCall call{rect ? bench::DrawCall::Clip : bench::DrawCall::Unclip};
    if (rect) call.clip = *rect;
    Note(renderer, call);
  }
  return RealClip()(renderer, rect);
}
}

namespace bench {

int Recording::Quads() const {
  int n = 0;
  // The comparison adds 0 or 1: Clear, Clip, Copy, Copy, Fill gives 3.
  for (const DrawCall& c : calls) n += c.kind == DrawCall::Copy || c.kind == DrawCall::Fill;
  return n;
}

void DrawRecorder::Start() {
  current = {};
  recording = true;
}

Recording DrawRecorder::Stop() {
  recording = false;
  // A global is not moved on return by itself; the explicit move hands over the call list without
  // copying it. Start assigns a fresh recording before the next use.
  return std::move(current);
}

namespace {

// Goes by size alone, without reading pixels. The sizes start at 0, so a failed query answers
// false.
bool PlainWhite(SDL_Texture* texture) {
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  return w == 4 && h == 4;
}

// Blended, unless the colour is opaque: then a plain fill gives the same pixels.
void FillPlain(SDL_Renderer* renderer, const DrawCall& c) {
  SDL_SetRenderDrawBlendMode(renderer, c.colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
  RealFill()(renderer, &c.destination);
}

}  // namespace

void DrawRecorder::Replay(const Recording& r, bool plainFills) {
  SDL_Renderer* renderer = r.renderer;
  for (const DrawCall& c : r.calls) {
    switch (c.kind) {
      case DrawCall::Clear:
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        RealClear()(renderer);
        break;
      case DrawCall::Copy:
        // Only an unrotated copy can become a fill, since a fill is always upright. The flip needs
        // no test: one flat colour looks the same mirrored.
        if (plainFills && c.wholeSource && c.angle == 0 && PlainWhite(c.texture)) {
          FillPlain(renderer, c);
          break;
        }
        // The modulation recorded with this draw is put back first, as the texture may since have
        // been given another. It stays set afterwards.
        SDL_SetTextureColorMod(c.texture, c.colour.r, c.colour.g, c.colour.b);
        SDL_SetTextureAlphaMod(c.texture, c.colour.a);
        RealCopy()(renderer, c.texture, c.wholeSource ? nullptr : &c.source, &c.destination, c.angle, &c.centre,
                   c.flip);
        break;
      case DrawCall::Fill: FillPlain(renderer, c); break;
      case DrawCall::Clip: RealClip()(renderer, &c.clip); break;
      case DrawCall::Unclip: RealClip()(renderer, nullptr); break;
    }
  }
}

}  // namespace bench
