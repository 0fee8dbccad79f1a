#pragma once
// The root of a UI hierarchy. A screen-space canvas covers the window and scales its units from
// a portrait reference resolution; a world-space canvas is an ordinary rectangle in the world
// (text on the board) seen through a camera. Canvases draw on top of the world in sorting order,
// then hierarchy order.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/DataFriend.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/ViewMapping.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
 public:
  Canvas();

  RenderMode renderMode() const { return renderMode_; }
  void setRenderMode(RenderMode mode);
  // The camera of a screen-space-camera or world-space canvas; a world-space canvas without
  // one uses the main camera.
  Camera* worldCamera() const { return worldCamera_.get(); }
  void setWorldCamera(Camera* camera) { worldCamera_ = camera; }
  // How far in front of its camera a screen-space-camera canvas sits.
  float planeDistance() const { return planeDistance_; }
  void setPlaneDistance(float distance) { planeDistance_ = distance; }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order);

  // Screen-space scaling: the canvas is referenceResolution units large when the window has
  // that many pixels. matchWidthOrHeight 0 keeps the reference width across the window (the
  // default: portrait layouts are bound by their width, so taller phones get more height),
  // 1 keeps the reference height; values between blend the two logarithmically.
  Vector2 referenceResolution() const { return referenceResolution_; }
  void setReferenceResolution(const Vector2& size) { referenceResolution_ = size; }
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void setMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }
  // Window pixels per canvas unit for the current window size (1 for world-space canvases).
  float scaleFactor() const;

  RectTransform* rectTransform() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // A screen-space canvas that is drawn straight onto window pixels.
  bool IsOverlay() const;
  // The camera that turns screen points into this canvas's space: none for an overlay.
  Camera* eventCamera() const;
  // Where this canvas's world points land on a target of that size.
  ViewMapping View(int targetWidth, int targetHeight) const;

  // Fits every root canvas to the window and brings all UI layouts up to date.
  static void ForceUpdateCanvases();
  // The same for what changed since the last layout (the hierarchy, positions written from
  // outside layout, the window, a canvas camera): what the engine does before updates and
  // before drawing, so a steady frame lays out nothing.
  static void LayOutChanges();
  // Enabled root canvases of active objects in drawing order.
  static std::vector<Canvas*> RootCanvasesInDrawOrder();
  // The same, kept while the scene does not change (entries of destroyed canvases read as null).
  static const std::vector<Ref<Canvas>>& RootsInDrawOrder();

 protected:
  void OnEnable() override;

 private:
  ENGINE_DATA_FRIEND(Canvas)
  void FitToScreen();
  static void UpdateLayouts(bool everything);
  Camera* ScreenCamera() const;

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100.0f;
  int sortingOrder_ = 0;
  Vector2 referenceResolution_{1080.0f, 1920.0f};
  float matchWidthOrHeight_ = 0.0f;
};

}  // namespace engine
