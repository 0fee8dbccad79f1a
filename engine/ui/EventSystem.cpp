/*
 * Turns mouse button 0 into press, drag, release and click calls on UI components. The frame hook
 * lays out changed canvases and then runs Process, which measures the pointer's movement and
 * passes the frame to Press or Drag, then to Release if the button came up. Press raycasts and
 * records in the shared pointer state which objects take the press, the click and the drag. Drag
 * works from those records without searching again, while Release raycasts once more to decide
 * whether the press ends as a click.
 */
#include "engine/ui/EventSystem.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/StaticState.h"
#include "engine/log/Log.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasHierarchy.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

struct State {
  bool installed = false;
  bool enabled = true;
  PointerEventData pointer;
};

State& S() {
  static State state;
  return state;
}

// An inactive object yields no handlers, so FindHandler climbs past it. A handler that is not a
// Behaviour has no enabled switch and always counts.
template <class Handler>
std::vector<Handler*> HandlersOn(const GameObject& go) {
  std::vector<Handler*> out;
  if (!go.activeInHierarchy()) return out;
  for (Handler* h : go.GetComponents<Handler>()) {
    const auto* b = dynamic_cast<const Behaviour*>(h);
    if (!b || b->enabled()) out.push_back(h);
  }
  return out;
}

// The object itself or its nearest ancestor with a handler of that kind.
template <class Handler>
GameObject* FindHandler(GameObject* start) {
  for (GameObject* go = start; go; go = go->ParentObject())
    if (!HandlersOn<Handler>(*go).empty()) return go;
  return nullptr;
}

// A throwing handler is logged with its component and the others still run.
template <class Handler, class Call>
void Send(GameObject* go, Call call) {
  if (!go) return;
  // The handlers are gathered before the first call, so one that disables another does not stop it
  // from getting this event.
  for (Handler* h : HandlersOn<Handler>(*go)) {
    try {
      call(*h);
    } catch (const std::exception& e) {
      Log::Exception(e, "UI pointer event", dynamic_cast<const Object*>(h));
    }
  }
}

}  // namespace

// Topmost first: the canvases' kept draw order read backwards. A raycast filter may change the
// scene, which makes the list again under this loop, so every step reads it afresh.
void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
  const std::vector<CanvasHierarchy::Entry>& items = CanvasHierarchy::Kept();
  for (size_t k = items.size(); k-- > 0;) {
    // If a filter called at k = 7 leaves only 4 entries, steps 6, 5 and 4 are skipped and the loop
    // resumes at 3.
    if (k >= items.size()) continue;
    // This reference points into the list, so nothing may read it once g->Raycast has run a
    // filter; the graphic and canvas are copied out first.
    const CanvasHierarchy::Entry& entry = items[k];
    Graphic* g = entry.graphic.get();
    Canvas* root = entry.rootCanvas.get();
    if (!g || !root || !g->raycastTarget()) continue;
    // A mask destroyed since the list was made hides what it clipped, as in drawing.
    const RectMask2D* mask = entry.mask.get();
    if (entry.mask.IsSet() && !mask) continue;
    const Camera* camera = root->eventCamera();
    if (mask && !mask->Contains(data.position, camera)) continue;
    if (!g->Raycast(data.position, camera)) continue;
    RaycastResult hit;
    hit.gameObject = g->gameObject();
    hit.graphic = g;
    hit.canvas = root;
    hit.screenPosition = data.position;
    if (const RectTransform* rt = g->rectTransform())
      RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, data.position, camera, hit.worldPosition);
    hit.sortingOrder = root->sortingOrder();
    hit.depth = static_cast<int>(k);
    results.push_back(hit);
  }
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPosition) {
  PointerEventData data;
  data.position = screenPosition;
  std::vector<RaycastResult> results;
  RaycastAll(data, results);
  return results;
}

bool EventSystem::IsPointerOverUI() { return !RaycastAll(Vector2(Input::MousePosition())).empty(); }

void EventSystem::Process() {
  if (!S().enabled) return;
  const Vector2 position = Input::MousePosition();
  // Must come before the stored position is overwritten, since it is the previous frame's.
  S().pointer.delta = position - S().pointer.position;
  S().pointer.position = position;
  if (Input::GetMouseButtonDown(0))
    Press(position);
  else if (Input::GetMouseButton(0))
    Drag(position);
  // Not an else branch: a button that goes down and up within one frame gets Press and then
  // Release, so a quick tap still clicks.
  if (Input::GetMouseButtonUp(0)) Release(position);
}

void EventSystem::Press(const Vector2& position) {
  PointerEventData& p = S().pointer;
  const std::vector<RaycastResult> hits = RaycastAll(position);
  p.pressPosition = position;
  p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  p.pointerPressRaycast = p.pointerCurrentRaycast;
  p.used = false;
  GameObject* hit = p.pointerCurrentRaycast.gameObject.get();
  GameObject* down = FindHandler<PointerDownHandler>(hit);
  GameObject* click = FindHandler<PointerClickHandler>(hit);
  // An object with only a click handler still counts as pressed, so pressedObject reports it and
  // it is the one offered the pointer-up. The pointer-down below goes to `down` alone.
  p.pointerPress = down ? down : click;
  p.pointerClick = click;
  p.pointerDrag = FindHandler<DragHandler>(hit);
  p.dragging = false;
  // The way to the press point is not part of a drag.
  p.delta = Vector2::zero;
  Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(p); });
}

void EventSystem::Drag(const Vector2& position) {
  PointerEventData& p = S().pointer;
  GameObject* dragged = p.pointerDrag.get();
  if (!dragged) return;
  if (!p.dragging) {
    // Measured from the press, not from the last frame: pressed at (100, 100), a pointer at (106,
    // 108) is exactly 10 pixels away and starts the drag.
    if ((position - p.pressPosition).magnitude() < kDragThreshold) return;
    p.dragging = true;
    // A button inside a scroll view lets go of its press once the view is dragged.
    GameObject* pressed = p.pointerPress.get();
    // With no click object left, Release cannot send a click for this press.
    p.pointerClick.reset();
    // An object that takes both press and drag keeps its press and gets the pointer-up on release
    // instead.
    if (pressed && pressed != dragged) {
      p.pointerPress.reset();
      Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(p); });
    }
    Send<BeginDragHandler>(dragged, [&](BeginDragHandler& h) { h.OnBeginDrag(p); });
  }
  // Also runs in the frame that began the drag, right after OnBeginDrag.
  if (p.delta != Vector2::zero) Send<DragHandler>(dragged, [&](DragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Release(const Vector2& position) {
  PointerEventData& p = S().pointer;
  const std::vector<RaycastResult> hits = RaycastAll(position);
  p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  GameObject* pressed = p.pointerPress.get();
  GameObject* clicked = p.pointerClick.get();
  GameObject* under = FindHandler<PointerClickHandler>(p.pointerCurrentRaycast.gameObject.get());
  GameObject* dragged = p.dragging ? p.pointerDrag.get() : nullptr;
  // The targets are held in locals and the state is cleared before any handler runs, so handlers
  // already see no press and no drag in progress.
  p.pointerPress.reset();
  p.pointerClick.reset();
  p.pointerDrag.reset();
  p.dragging = false;
  Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(p); });
  // Both sides are handler objects, not the graphics hit: pressing a button's label and releasing
  // on its icon resolves to the same button and clicks.
  if (clicked && clicked == under) {
    ++p.clickCount;
    Send<PointerClickHandler>(clicked, [&](PointerClickHandler& h) { h.OnPointerClick(p); });
  }
  Send<EndDragHandler>(dragged, [&](EndDragHandler& h) { h.OnEndDrag(p); });
}

bool EventSystem::enabled() { return S().enabled; }
void EventSystem::SetEnabled(bool value) { S().enabled = value; }
GameObject* EventSystem::pressedObject() { return S().pointer.pointerPress.get(); }

void EventSystem::EnsureInstalled() {
  if (S().installed) return;
  S().installed = true;
  // Layout runs first so that hits are tested against current rectangles.
  Engine::AddPhaseHook(FramePhase::UpdateTasks, [] {
    Canvas::LayOutChanges();
    Process();
  });
  Engine::AddShutdownHook([] { S().pointer = {}; });
}

// `installed` stays set, so a later EnsureInstalled does not add the hooks a second time.
void EventSystem::Reset() {
  S().pointer = {};
  S().enabled = true;
}

ENGINE_STATIC_RESET(EventSystem, &EventSystem::Reset)

}  // namespace engine
