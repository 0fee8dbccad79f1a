#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ViewMapping.h"

namespace engine {
namespace {

struct State {
  int hook = 0;
  int nextOverlay = 1;
  std::vector<std::pair<int, WorldRenderer::Overlay>> overlays;
  WorldRenderer::OverlayClaim claim;
};

State& S() {
  static State state;
  return state;
}

bool OnLayer(int mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }

std::vector<Renderer*> VisibleRenderers(const Camera& camera) {
  std::vector<Renderer*> out;
  for (Renderer* r : FindObjectsOfType<Renderer>()) {
    if (!r->isActiveAndEnabled() || !OnLayer(camera.cullingMask(), r->gameObject()->layer())) continue;
    if (S().claim && S().claim(*r)) continue;
    out.push_back(r);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const Renderer* a, const Renderer* b) { return a->sortingOrder() < b->sortingOrder(); });
  return out;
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
  Uninstall();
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
    for (Renderer* r : VisibleRenderers(*camera)) Guarded("Drawing a renderer", r, [&] { r->Draw(view, target); });
  }
  auto overlays = S().overlays;  // an overlay may add or remove overlays
  for (auto& entry : overlays) Guarded("Drawing an overlay", nullptr, [&] { entry.second(target); });
}

int WorldRenderer::AddOverlay(Overlay overlay) {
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
}

}  // namespace engine
