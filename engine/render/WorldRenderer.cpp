/*
 * Runs the drawing of a frame from a hook in the Render phase. Draw walks a cached, sorted list of
 * renderers, asks for each whether the camera sees it and no overlay claims it, and then runs the
 * overlays. All state sits in one static State that Reset empties between runs. Renderer and
 * overlay calls go through Guarded, so a standard exception is logged and the next one still
 * draws.
 */
#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/StaticState.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ViewMapping.h"

namespace engine {
namespace {

struct State {
  // 0 means that no hook is installed.
  int hook = 0;
  int nextOverlay = 1;
  std::vector<std::pair<int, WorldRenderer::Overlay>> overlays;
  WorldRenderer::OverlayClaim claim;
  // Enabled renderers of active objects in sorting order, ties in hierarchy order.
  SceneCache<std::vector<Ref<Renderer>>> sorted;
  std::vector<std::pair<int, WorldRenderer::Overlay>> overlaysNow;  // reused every frame
};

State& S() {
  static State state;
  return state;
}

// The range check comes first because shifting by a negative amount or by 32 is undefined. A mask
// of 5 accepts layers 0 and 2.
bool OnLayer(int mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }

const std::vector<Ref<Renderer>>& SortedRenderers() {
  return S().sorted.Get([](std::vector<Ref<Renderer>>& out) {
    for (Renderer* r : FindObjectsOfType<Renderer>())
      if (r->isActiveAndEnabled()) out.emplace_back(r);
    // Stable, so renderers with equal sortingOrder keep the order in which they were found.
    std::stable_sort(out.begin(), out.end(), [](const Ref<Renderer>& a, const Ref<Renderer>& b) {
      return a.get()->sortingOrder() < b.get()->sortingOrder();
    });
  });
}

// Layers and the overlay's claim are asked every frame: they change without moving the scene.
bool Visible(const Renderer* r, const Camera& camera) {
  // The cached list holds Refs, so a renderer may be gone or switched off by the time it is
  // reached; both are checked before its layer is read.
  if (!r || !r->isActiveAndEnabled() || !OnLayer(camera.cullingMask(), r->gameObject()->layer())) return false;
  return !(S().claim && S().claim(*r));
}

// One bad renderer or overlay must not cost the whole frame.
template <class F>
void Guarded(const char* what, const Object* context, F&& draw) {
  try {
    draw();
  } catch (const std::exception& e) {
    Log::Exception(e, what, context);
  }
}

}  // namespace

void WorldRenderer::Install(Renderer2D& target) {
  // Removes an earlier hook first; otherwise the world would be drawn twice a frame.
  Uninstall();
  // The hook keeps a reference to the target, so the target must outlive it or Uninstall must come
  // first.
  S().hook = Engine::AddPhaseHook(FramePhase::Render, [&target] { Draw(target); });
}

void WorldRenderer::Uninstall() {
  if (S().hook) Engine::RemovePhaseHook(S().hook);
  S().hook = 0;
}

bool WorldRenderer::Installed() { return S().hook != 0; }

void WorldRenderer::Draw(Renderer2D& target) {
  Camera* camera = Camera::main();
  target.Clear(camera ? camera->backgroundColor() : Color::black);
  if (camera) {
    const ViewMapping view = ViewMapping::ForCamera(*camera, target.OutputWidth(), target.OutputHeight());
    const auto& renderers = SortedRenderers();
    for (size_t i = 0; i < renderers.size(); ++i) {
      Renderer* r = renderers[i].get();
      // Asked right before each draw, so a renderer that an earlier one disabled is skipped in
      // this same frame.
      if (Visible(r, *camera)) Guarded("Drawing a renderer", r, [&] { r->Draw(view, target); });
    }
  }
  // An overlay may add or remove overlays: they run from a copy, kept for the next frame.
  auto& overlays = S().overlaysNow;
  overlays.assign(S().overlays.begin(), S().overlays.end());
  // An overlay removed by an earlier one still runs this frame, and one added now first runs in
  // the next.
  for (auto& entry : overlays) Guarded("Drawing an overlay", nullptr, [&] { entry.second(target); });
  // Releases the copied callbacks and what they hold, while the vector keeps its storage.
  overlays.clear();
}

int WorldRenderer::AddOverlay(Overlay overlay) {
  // Ids start at 1 and are not reused, even after Reset, so an old id cannot remove a newer
  // overlay.
  const int id = S().nextOverlay++;
  S().overlays.emplace_back(id, std::move(overlay));
  return id;
}

void WorldRenderer::RemoveOverlay(int id) {
  std::erase_if(S().overlays, [id](const auto& entry) { return entry.first == id; });
}

void WorldRenderer::SetOverlayClaim(OverlayClaim claim) { S().claim = std::move(claim); }

void WorldRenderer::Reset() {
  Uninstall();
  S().overlays.clear();
  S().claim = nullptr;
  S().sorted.Drop();
}

ENGINE_STATIC_RESET(WorldRenderer, &WorldRenderer::Reset)

}  // namespace engine
