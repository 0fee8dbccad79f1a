#pragma once
// Covers the game while the ads stand-in "plays" a rewarded video, with the seconds left, as a
// real advertisement's full-screen player would. It only reads the stand-in's playing state;
// with a real SDK nothing is reported as playing and the overlay never shows.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Registration.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"

class UIAdOverlay : public engine::Behaviour {
 public:
  void Refresh();

 protected:
  void Awake() override;
  // Late, so a video started or finished anywhere in the frame is drawn in that frame.
  void LateUpdate() override;

 private:
  ENGINE_DATA_FRIEND(UIAdOverlay)

  engine::Ref<engine::GameObject> _root;           // the full-screen cover, shown while playing
  engine::Ref<engine::TextLabel> _txtRemaining;    // whole seconds left
  engine::Ref<engine::UIImage> _imgFill;           // optional: drains with the time left
};
