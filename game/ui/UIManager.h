#pragma once
// The gameplay scene's switch of the three outcome screens: win, lose and revive. Each reload
// brings the screens back in their scene-authored state.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/core/Singleton.h"

class UIManager : public Solvane::Singleton<UIManager> {
 public:
  engine::Ref<engine::GameObject> _loseScreen;
  engine::Ref<engine::GameObject> _winScreen;
  engine::Ref<engine::GameObject> _reviveScreen;

  void ShowWinScreen();
  void HideWinScreen();
  void ShowLoseScreen();
  void HideLoseScreen();
  void ShowReviveScreen();
  void HideReviveScreen();
  // The revive screen is left as it is.
  void HideScreens();

 private:
  static void SetScreen(const engine::Ref<engine::GameObject>& screen, bool active);
};
