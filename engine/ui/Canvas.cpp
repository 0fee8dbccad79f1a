#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/SceneChanges.h"
#include "engine/data/Registration.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Every canvas made, as handles (a destroyed one reads as null and is dropped when the root
// canvases are listed again), so listing them walks no scene.
std::vector<Ref<Canvas>>& Made() {
  static std::vector<Ref<Canvas>> made;
  return made;
}

}  // namespace

Canvas::Canvas() { Made().emplace_back(this); }

float Canvas::scaleFactor() const {
  if (renderMode_ == RenderMode::WorldSpace) return 1.0f;
  const float w = static_cast<float>(std::max(Screen::width(), 1));
  const float h = static_cast<float>(std::max(Screen::height(), 1));
  const float byWidth = std::log2(w / std::max(referenceResolution_.x, 1.0f));
  const float byHeight = std::log2(h / std::max(referenceResolution_.y, 1.0f));
  const float match = Mathf::Clamp01(matchWidthOrHeight_);
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

RectTransform* Canvas::rectTransform() const { return KindCast<RectTransform>(transform()); }

bool Canvas::isRootCanvas() const {
  const Transform* parent = transform()->parent();
  return !parent || !parent->gameObject()->GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

bool Canvas::IsOverlay() const {
  const Canvas* root = rootCanvas();
  return root->renderMode_ == RenderMode::ScreenSpaceOverlay || !root->eventCamera();
}

Camera* Canvas::ScreenCamera() const {
  switch (renderMode_) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return worldCamera_.get();
    case RenderMode::WorldSpace: return worldCamera_ ? worldCamera_.get() : Camera::main();
  }
  return nullptr;
}

Camera* Canvas::eventCamera() const { return rootCanvas()->ScreenCamera(); }

ViewMapping Canvas::View(int targetWidth, int targetHeight) const {
  if (Camera* camera = eventCamera()) return ViewMapping::ForCamera(*camera, targetWidth, targetHeight);
  return ViewMapping::ScreenSpace(targetHeight);
}

// An overlay's world units are bottom-up window pixels; a camera canvas is the same picture
// placed in front of its camera, so both read the same in canvas units. Each setting of the
// rectangle lays out the whole canvas again, so only what differs is set.
void Canvas::FitToScreen() {
  RectTransform* rt = rectTransform();
  if (!rt || renderMode_ == RenderMode::WorldSpace) return;
  const float scale = scaleFactor();
  const Vector2 screen(static_cast<float>(std::max(Screen::width(), 1)), static_cast<float>(std::max(Screen::height(), 1)));
  const Vector2 centre(0.5f, 0.5f);
  const Vector2 size = screen / scale;
  // Exact comparisons: the vectors' own equality forgives small differences.
  auto same = [](const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; };
  if (!same(rt->anchorMin(), Vector2::zero)) rt->setAnchorMin(Vector2::zero);
  if (!same(rt->anchorMax(), Vector2::zero)) rt->setAnchorMax(Vector2::zero);
  if (!same(rt->pivot(), centre)) rt->setPivot(centre);
  if (!same(rt->sizeDelta(), size)) rt->setSizeDelta(size);
  Camera* camera = ScreenCamera();
  if (!camera) {
    rt->setLocalRotation(Quaternion::identity);
    rt->setLocalScale({scale, scale, 1.0f});
    rt->setAnchoredPosition(screen * 0.5f);
    return;
  }
  const Transform* view = camera->transform();
  const float worldPerPixel = 2.0f * camera->visibleHalfHeight() / screen.y;
  rt->setRotation(view->rotation());
  rt->setLocalScale({scale * worldPerPixel, scale * worldPerPixel, 1.0f});
  rt->setPosition(view->position() + view->forward() * planeDistance_);
}

namespace {

// Root canvases of loaded scenes, active or not. Each lays out its own rect transforms alone,
// so their order does not matter.
SceneCache<std::vector<Ref<Canvas>>>& AllRoots() {
  static SceneCache<std::vector<Ref<Canvas>>> roots;
  return roots;
}

const std::vector<Ref<Canvas>>& CurrentRoots() {
  return AllRoots().Get([](std::vector<Ref<Canvas>>& out) {
    std::erase_if(Made(), [](const Ref<Canvas>& canvas) { return canvas == nullptr; });
    for (const Ref<Canvas>& made : Made()) {
      Canvas* canvas = made.get();
      const GameObject* go = canvas->gameObject();
      if (go && !go->IsDestroyed() && go->scene().isLoaded() && canvas->isRootCanvas()) out.push_back(made);
    }
  });
}

SceneCache<std::vector<Ref<Canvas>>>& DrawnRoots() {
  static SceneCache<std::vector<Ref<Canvas>>> roots;
  return roots;
}

// The scene change count when the canvases were last laid out.
uint64_t laidOutAt = 0;

// A root canvas lays out the rect transforms that reach its own through rect transforms only.
void TakeOverIfLaidOut(RectTransform& moved) {
  const auto& roots = CurrentRoots();
  for (const RectTransform* t = &moved; t; t = t->parentRect())
    for (const Ref<Canvas>& root : roots)
      if (const Canvas* canvas = root.get(); canvas && canvas->transform() == t) {
        moved.TakeOverMove();
        return;
      }
}

}  // namespace

void Canvas::ForceUpdateCanvases() { UpdateLayouts(true); }

void Canvas::LayOutChanges() { UpdateLayouts(false); }

// Layout only rewrites local positions from rectangles that their setters keep current, so it
// matters where the hierarchy changed (everything is laid out again), where a position was
// written from outside (taken over as the new anchored position, before any fitting below
// resizes the canvas), and where the window or a canvas camera changed (fitting lays out again).
void Canvas::UpdateLayouts(bool everything) {
  const auto& roots = CurrentRoots();
  const bool structural = everything || laidOutAt != SceneChanges::Count();
  if (structural || !RectTransform::TakeMovesSinceLastPass(&TakeOverIfLaidOut)) {
    RectTransform::TakeMovesSinceLastPass(nullptr);
    for (size_t i = 0; i < roots.size(); ++i)
      if (Canvas* canvas = roots[i].get())
        if (RectTransform* rt = canvas->rectTransform()) rt->UpdateLayout();
  }
  for (size_t i = 0; i < roots.size(); ++i)
    if (Canvas* canvas = roots[i].get()) canvas->FitToScreen();
  // A camera canvas was just placed in front of its camera.
  RectTransform::TakeMovesSinceLastPass(&TakeOverIfLaidOut);
  laidOutAt = SceneChanges::Count();
}

const std::vector<Ref<Canvas>>& Canvas::RootsInDrawOrder() {
  return DrawnRoots().Get([](std::vector<Ref<Canvas>>& out) {
    for (Canvas* canvas : FindObjectsOfType<Canvas>())
      if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) out.emplace_back(canvas);
    // Overlay canvases lie on the screen itself, over anything in the world, world-space canvases
    // included, whatever their sorting orders: a board's sign never covers a popup.
    std::stable_sort(out.begin(), out.end(), [](const Ref<Canvas>& ra, const Ref<Canvas>& rb) {
      const Canvas* a = ra.get();
      const Canvas* b = rb.get();
      const bool aOverlay = a->renderMode_ == RenderMode::ScreenSpaceOverlay;
      const bool bOverlay = b->renderMode_ == RenderMode::ScreenSpaceOverlay;
      if (aOverlay != bOverlay) return bOverlay;
      return a->sortingOrder_ < b->sortingOrder_;
    });
  });
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& canvas : RootsInDrawOrder())
    if (Canvas* c = canvas.get()) out.push_back(c);
  return out;
}

void Canvas::setRenderMode(RenderMode mode) {
  renderMode_ = mode;
  SceneChanges::Touch();
}

void Canvas::setSortingOrder(int order) {
  sortingOrder_ = order;
  SceneChanges::Touch();
}

void Canvas::OnEnable() {
  if (!rectTransform())
    Log::Warning("Canvas '" + name() + "' needs a RectTransform: create its object with GameObject::Create<RectTransform>",
                 this);
  CanvasRenderer::EnsureInstalled();
  EventSystem::EnsureInstalled();
  if (isRootCanvas()) {
    // Fitting sets only what changed; what an enabled canvas shows is laid out in any case.
    if (RectTransform* rt = rectTransform(); rt && renderMode_ != RenderMode::WorldSpace) rt->UpdateLayout();
    FitToScreen();
  }
}

ENGINE_REGISTER_ENUM(RenderMode, VALUE(ScreenSpaceOverlay), VALUE(ScreenSpaceCamera), VALUE(WorldSpace))
ENGINE_REGISTER_TYPE(Canvas, Behaviour, ACCESSOR(renderMode, setRenderMode), PRIVATE_FIELD(worldCamera_, "worldCamera"),
                     ACCESSOR(planeDistance, setPlaneDistance), ACCESSOR(sortingOrder, setSortingOrder),
                     ACCESSOR(referenceResolution, setReferenceResolution),
                     ACCESSOR(matchWidthOrHeight, setMatchWidthOrHeight))

}  // namespace engine
