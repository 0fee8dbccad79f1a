/*
 * Connects three toggles and two buttons to the sound, haptics and game flow services. Each enable
 * pauses the game and copies the stored settings into the toggles, while the listeners are added
 * once in Start. Toggle events flip the stored settings. Both buttons leave through LeaveThrough,
 * which animates, hides the screen and then resumes or restarts.
 */
#include "game/ui/UISettings.h"

#include "engine/core/GameObject.h"
#include "framework/arttoolkit/Animations.h"
#include "framework/gameloop/GameManager.h"
#include "framework/haptics/Haptics.h"
#include "framework/sounds/Sound.h"
#include "game/flow/GameFlow.h"

using Solvane::GameLoop::GameManager;
using Solvane::GameLoop::GameState;
using Solvane::HapticsCore::Haptics;
using Solvane::Sounds::Sound;
using Solvane::Sounds::SoundType;

void UISettings::OnEnable() {
  GameManager::ChangeState(GameState::Paused);
  // The sound settings are stored as muted, so they are inverted: muted music shows as off. The
  // `false` keeps the event silent; otherwise reopening the screen would call the handlers and
  // flip the settings it is only meant to show.
  toggleMusic->SetState(!Sound::IsMuted(SoundType::Music), false);
  toggleSFX->SetState(!Sound::IsMuted(SoundType::SFX), false);
  toggleHaptic->SetState(Haptics::HapticsEnabled(), false);
}

void UISettings::Start() {
  // Never removed: they live as long as the screen, which dies with its scene.
  toggleMusic->OnToggleChanged.Add(this, &UISettings::OnMusicToggle);
  toggleSFX->OnToggleChanged.Add(this, &UISettings::OnSFXToggle);
  toggleHaptic->OnToggleChanged.Add(this, &UISettings::OnHapitcToggle);
  engine::Ref<UISettings> self(this);
  _btnClose->onClick().AddListener([self] {
    if (self != nullptr) self->Close();
  });
  _btnRestart->onClick().AddListener([self] {
    if (self != nullptr) self->Restart();
  });
}

void UISettings::OnMusicToggle(bool) {
  Sound::ToggleMute(SoundType::Music);
  // Ambience has no switch on this screen and follows the music one.
  Sound::ToggleMute(SoundType::Ambience);
}

void UISettings::OnSFXToggle(bool) { Sound::ToggleMute(SoundType::SFX); }

void UISettings::OnHapitcToggle(bool) { Haptics::ToggleEnable(); }

void UISettings::Close() {
  LeaveThrough(_closeContainer, [] { GameFlow::Instance()->ResumeGame(); });
}

void UISettings::Restart() {
  LeaveThrough(_restartContainer, [] { GameFlow::Instance()->RestartLevel(); });
}

// `then` is a plain function pointer, so the lambdas passed in capture nothing and look up
// GameFlow only when the animation has ended.
void UISettings::LeaveThrough(const engine::Ref<engine::RectTransform>& container, void (*then)()) {
  engine::Ref<UISettings> self(this);
  Solvane::ArtToolkit::Animations::ButtonClick(&*container, [self, then] {
    // A second press during the first one's animation finds the screen already left: resuming
    // again would ask the machine for Playing from whatever the resumed play has reached.
    if (self == nullptr || !self->gameObject()->activeSelf()) return;
    // Hiding comes before `then`, so if both buttons were pressed, the animation that ends second
    // stops at the check above and only one action runs.
    self->gameObject()->SetActive(false);
    then();
  });
}

ENGINE_REGISTER_TYPE(UISettings, engine::Behaviour, PRIVATE_FIELD(toggleMusic), PRIVATE_FIELD(toggleSFX),
                     PRIVATE_FIELD(toggleHaptic), PRIVATE_FIELD(_btnClose), PRIVATE_FIELD(_closeContainer),
                     PRIVATE_FIELD(_btnRestart), PRIVATE_FIELD(_restartContainer), METHOD(OnMusicToggle),
                     METHOD(OnSFXToggle), METHOD(OnHapitcToggle), METHOD(Close), METHOD(Restart))
