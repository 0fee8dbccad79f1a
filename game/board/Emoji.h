#pragma once
// A piece: which emoji it stands for, the slot that holds it, and the way back, either into
// that slot or home to its tray place.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "engine/math/Vector3.h"

class EmojiSlot;
class EmojiSO;
class EmojiVisual;

class Emoji : public engine::Behaviour {
 public:
  // How near (in the plane) to its slot's anchor and how high above its tray place a released
  // piece must be to fly back into that slot rather than home.
  static constexpr float SlotReturnDistance = 1.0f;
  static constexpr float SlotReturnHeight = 1.0f;
  static constexpr float ArrivalDistance = 0.01f;

  engine::Event<Emoji*> OnDiscarded;

  const engine::Vector3& StartPosition() const { return _startPosition; }
  EmojiSO* Data() const { return _data.get(); }
  EmojiSlot* CurrentSlot() const { return _currentSlot.get(); }
  EmojiVisual* Visual() const { return _visual.get(); }
  bool IsPlaced() const { return _currentSlot != nullptr; }
  bool IsReturning() const { return _isReturning; }
  const engine::Vector3& ReturnTarget() const { return _returnTarget; }

  void Setup(EmojiSO* data);
  virtual void OnPlaced(EmojiSlot* slot);
  virtual void OnRemoved(EmojiSlot* slot);
  void ReleaseSlot();
  void StartReturn();
  void ResetPosition();
  void Discard();

 protected:
  void Awake() override;
  void Update() override;

 private:
  ENGINE_DATA_FRIEND(Emoji)
  void ReturnToTarget();
  void GoHome();

  engine::Ref<EmojiSO> _data;
  float _returnSpeed = 10.0f;
  engine::Vector3 _startPosition;
  bool _isReturning = false;
  engine::Vector3 _returnTarget;
  engine::Ref<EmojiSlot> _currentSlot;
  engine::Ref<EmojiVisual> _visual;
};
