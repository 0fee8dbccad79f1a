#pragma once
// Base of what the world renderer draws: the enabled switch, the sorting order and a material.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneChanges.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer2D;
class ViewMapping;

class Renderer : public Behaviour {
 public:
  // Higher orders draw later, on top; equal orders keep hierarchy order.
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) {
    sortingOrder_ = order;
    SceneChanges::Touch();
  }

  // This renderer's own copy of its material, made on first call; later shared-material
  // changes no longer reach it.
  Material* material();
  void setMaterial(std::shared_ptr<Material> material);
  // The material as given (the default sprite material when none was), never copied.
  Material* sharedMaterial() const;
  void setSharedMaterial(std::shared_ptr<Material> material);
  // The renderer's own material copies (it has one material slot).
  std::vector<Material*> materials();
  bool HasMaterialInstance() const { return instance_ != nullptr; }

  // "_Color" of the material in use, white without one.
  Color MaterialColor() const;

  virtual void Draw(const ViewMapping& view, Renderer2D& target) = 0;

 private:
  int sortingOrder_ = 0;
  std::shared_ptr<Material> shared_;
  std::shared_ptr<Material> instance_;
};

}  // namespace engine
