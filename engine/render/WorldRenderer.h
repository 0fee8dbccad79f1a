#pragma once
// Draws the world once a frame: clears to the main camera's background, draws every enabled
// renderer of an active object through that camera in sorting order (ties keep hierarchy
// order), then the overlays (the UI) on top. Without a main camera it clears to black and
// draws only the overlays.
#include <functional>

#include "engine/platform/Renderer2D.h"

namespace engine {

class Renderer;

class WorldRenderer {
 public:
  using Overlay = std::function<void(Renderer2D&)>;
  // True for a renderer the overlay draws itself (one under a screen-space canvas).
  using OverlayClaim = std::function<bool(const Renderer&)>;

  // Draws into `target` in every frame's Render phase; a second Install replaces the first.
  // The host presents afterwards.
  static void Install(Renderer2D& target);
  static void Uninstall();
  static bool Installed();

  static void Draw(Renderer2D& target);

  // Run after the world, in the order added. Returns an id for RemoveOverlay.
  static int AddOverlay(Overlay overlay);
  static void RemoveOverlay(int id);
  static void SetOverlayClaim(OverlayClaim claim);

  // Drops the hook, the overlays and the claim (tests).
  static void Reset();
};

}  // namespace engine
