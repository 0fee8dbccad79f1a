#pragma once
// Records the SDL draw calls that one frame of the game makes (the program stands in for SDL's
// draw entry points and forwards them), so that a bare SDL loop can replay the very same quads
// with the very same textures, beside the game, in one run.
#include <SDL.h>

#include <vector>

namespace bench {

struct DrawCall {
  enum Kind { Clear, Copy, Fill, Clip, Unclip } kind;
  SDL_Texture* texture = nullptr;
  bool wholeSource = true;
  SDL_Rect source{};
  SDL_FRect destination{};
  double angle = 0;
  SDL_FPoint centre{};
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color colour{255, 255, 255, 255};  // the texture's modulation, or the fill's colour
  SDL_Rect clip{};
};

struct Recording {
  SDL_Renderer* renderer = nullptr;
  std::vector<DrawCall> calls;
  int Quads() const;
};

class DrawRecorder {
 public:
  // Records until Stop; calls are forwarded to SDL all the same.
  static void Start();
  static Recording Stop();
  // What a bare SDL loop does with the recording: the same calls, straight to SDL. With
  // `plainFills`, copies of a 4x4 white texture (a plain colour stretched over a rectangle)
  // become fills of that colour (blended unless opaque).
  static void Replay(const Recording& recording, bool plainFills);
};

}  // namespace bench
