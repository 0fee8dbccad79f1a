/*
 * Checks the volume the sound service puts on its sources: how fade level, asset, channel and
 * master volume and the split among copies multiply together, and what mutes and clamping do to
 * the result. Tests build assets, put them in a catalogue, start the service through the fixture
 * and then read a source's volume or the measured level of the loopback mix. The service is
 * static, so each test relies on the fixture's reset for its starting values of full volume and no
 * mutes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "SoundTest.h"
#include "engine/log/Log.h"

namespace soundtest {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class SoundMixTest : public SoundTest {};

TEST_F(SoundMixTest, VolumeIsShareTimesFadeTimesAssetTimesChannelTimesMaster) {
  SoundSO* music = Asset("music_main");
  music->volume = 0.8f;
  SoundSO* click = Asset("sfx_click");
  click->volume = 0.5f;
  Start(Catalog({music}, {click}, {}));
  Sound::ChangeVolume(0.5f, SoundType::Master);
  Sound::ChangeVolume(0.25f, SoundType::Music);
  Sound::ChangeVolume(0.75f, SoundType::SFX);

  // A fade time of 0 leaves the fade level at 1 at once, so the first product has no fade term:
  // 0.8 * 0.25 * 0.5 = 0.1 for music and 0.5 * 0.75 * 0.5 = 0.1875 for the effect.
  Sound::PlayMusic("music_main", 0.0f);
  Sound::PlaySFX("sfx_click");

  EXPECT_FLOAT_EQ(Music().volume(), 0.8f * 0.25f * 0.5f);
  EXPECT_FLOAT_EQ(Sfx(0).volume(), 0.5f * 0.75f * 0.5f);
  // The focus level takes the place of the fade term, which halves 0.1 to 0.05.
  Sound::SoftFocusMusic(0.5f, 0.0f);
  EXPECT_FLOAT_EQ(Music().volume(), 0.5f * 0.8f * 0.25f * 0.5f);
}

TEST_F(SoundMixTest, CopiesOfOneEffectShareItsVolumeUntilTheNextUpdate) {
  SoundSO* click = Asset("sfx_click", {"tone"}, 0.2f);
  Start(Catalog({}, {click}, {}));

  Sound::PlaySFX("sfx_click");
  EXPECT_FLOAT_EQ(Sfx(0).volume(), 1.0f);
  // Half of the 0.2 s tone plays before the other copies start, so the first ends at 0.2 s and
  // they end at 0.3 s. The later render stops between the two, at 0.25 s.
  Render(0.1f);
  Sound::PlaySFX("sfx_click");
  EXPECT_FLOAT_EQ(Sfx(0).volume(), 0.5f);
  EXPECT_FLOAT_EQ(Sfx(1).volume(), 0.5f);
  Sound::PlaySFX("sfx_click");
  for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Sfx(i).volume(), 1.0f / 3.0f) << i;

  // The first copy ends; the other two keep their third until something recomputes volumes.
  Render(0.15f);
  ASSERT_FALSE(Sfx(0).isPlaying());
  EXPECT_FLOAT_EQ(Sfx(1).volume(), 1.0f / 3.0f);
  // Setting the volume it already has still recomputes the shares, now over the two copies left
  // playing.
  Sound::ChangeVolume(1.0f, SoundType::SFX);
  EXPECT_FLOAT_EQ(Sfx(1).volume(), 0.5f);
  EXPECT_FLOAT_EQ(Sfx(2).volume(), 0.5f);
}

TEST_F(SoundMixTest, StackedCopiesAreNotDividedByTheShare) {
  SoundSO* coin = Asset("sfx_coin");
  coin->pitchStack = true;
  Start(Catalog({}, {coin}, {}));
  Sound::PlaySFX("sfx_coin");
  Sound::PlaySFX("sfx_coin");
  // Without pitchStack two copies would get 0.5 each.
  EXPECT_FLOAT_EQ(Sfx(0).volume(), 1.0f);
  EXPECT_FLOAT_EQ(Sfx(1).volume(), 1.0f);
}

TEST_F(SoundMixTest, MutingAChannelSilencesItAtOnceAndUnmutingBringsBackTheFade) {
  SoundSO* chime = Asset("sfx_chime", {"tone"}, 5.0f);
  Start(Catalog({}, {chime}, {}));
  Sound::PlaySFX("sfx_chime");
  // The duck is set before the mute so that the unmute can show whether the fade level survived.
  Sound::SoftFocusSFX(0.4f, 0.0f);
  const float ducked = Heard();
  ASSERT_GT(ducked, 0.02f);

  Sound::Mute(SoundType::SFX);
  EXPECT_FLOAT_EQ(Sfx(0).volume(), 0.0f);
  EXPECT_LT(Heard(), 1e-3f);
  // A copy started under the mute is silent but still counts towards the share once the channel
  // returns.
  Sound::PlaySFX("sfx_chime");
  EXPECT_FLOAT_EQ(Sfx(1).volume(), 0.0f);

  Sound::Unmute(SoundType::SFX);
  EXPECT_FLOAT_EQ(Sfx(0).volume(), 0.4f * 0.5f);  // its duck, shared with the second copy
  EXPECT_FLOAT_EQ(Sfx(1).volume(), 0.5f);
}

TEST_F(SoundMixTest, MasterMuteIsKeptButSilencesNothing) {
  SoundSO* music = Asset("music_main");
  Start(Catalog({music}, {}, {}));
  Sound::PlayMusic("music_main", 0.0f);
  const float before = Heard();
  ASSERT_GT(before, 0.05f);

  Sound::Mute(SoundType::Master);
  EXPECT_TRUE(Sound::IsMuted(SoundType::Master));
  EXPECT_FLOAT_EQ(Music().volume(), 1.0f);
  // Each measurement covers 4410 frames, or 44.1 periods of the tone, so its level shifts a little
  // with the phase and needs a tolerance.
  EXPECT_NEAR(Heard(), before, 0.01f);
}

TEST_F(SoundMixTest, ChannelVolumesAreClampedAndAnnouncedClamped) {
  Start(Catalog({}, {}, {}));
  std::vector<std::pair<SoundType, float>> announced;
  // Listeners get the value after clamping, 1.5 as 1.0 and -0.2 as 0.0.
  Sound::OnVolumeChanged.Add(engine::EventKey(), [&](SoundType t, float v) { announced.emplace_back(t, v); });

  Sound::ChangeVolume(1.5f, SoundType::Music);
  Sound::ChangeVolume(-0.2f, SoundType::SFX);
  Sound::ChangeVolume(0.3f, SoundType::Ambience);

  EXPECT_FLOAT_EQ(Sound::MusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(Sound::SFXVolume(), 0.0f);
  EXPECT_FLOAT_EQ(Sound::AmbienceVolume(), 0.3f);
  EXPECT_THAT(announced, ElementsAre(Pair(SoundType::Music, 1.0f), Pair(SoundType::SFX, 0.0f),
                                     Pair(SoundType::Ambience, 0.3f)));
}

TEST_F(SoundMixTest, BeforeInitializeVolumesAreIgnoredButMutesTakeEffect) {
  std::vector<std::string> events;
  Sound::OnVolumeChanged.Add(engine::EventKey(), [&](SoundType, float) { events.push_back("volume"); });
  Sound::OnMuteChanged.Add(engine::EventKey(), [&](SoundType, bool m) { events.push_back(m ? "mute" : "unmute"); });

  // Neither stored nor announced: the volume stays 1 and the event list holds mutes only.
  Sound::ChangeVolume(0.2f, SoundType::Music);
  Sound::SetMute(SoundType::Music, true);
  Sound::SetMute(SoundType::Music, true);

  EXPECT_FLOAT_EQ(Sound::MusicVolume(), 1.0f);
  EXPECT_TRUE(Sound::IsMuted(SoundType::Music));
  EXPECT_FALSE(Sound::IsMuted(SoundType::SFX));
  EXPECT_THAT(events, ElementsAre("mute", "mute"));  // raised even when nothing changed
}

TEST_F(SoundMixTest, ToggleMuteFlipsTheSwitch) {
  Sound::ToggleMute(SoundType::SFX);
  EXPECT_TRUE(Sound::IsMuted(SoundType::SFX));
  Sound::ToggleMute(SoundType::SFX);
  EXPECT_FALSE(Sound::IsMuted(SoundType::SFX));
}

TEST_F(SoundMixTest, AnAssetInBothListsMixesOnTheMusicChannelEvenAsAnEffect) {
  SoundSO* both = Asset("sting");
  Start(Catalog({both}, {both}, {}));
  Sound::ChangeVolume(0.5f, SoundType::Music);
  Sound::ChangeVolume(0.25f, SoundType::SFX);
  Sound::PlaySFX("sting");
  // The 0.5 is the music volume; mixing on the effect channel would give 0.25.
  EXPECT_FLOAT_EQ(Sfx(0).volume(), 0.5f);
  Sound::Mute(SoundType::Music);
  EXPECT_FLOAT_EQ(Sfx(0).volume(), 0.0f);
}

TEST_F(SoundMixTest, OnlyTheFirstInitializeCountsAndBuildsTheNamedSources) {
  Start(Catalog({}, {Asset("sfx_a")}, {}), 3, 2);
  // Every argument differs from the first call, so a second setup would show in the pool sizes,
  // the parent or the lost effect.
  Sound::Initialize(Catalog({}, {}, {}), nullptr, 7, 7);

  ASSERT_EQ(Sound::SFXPool().size(), 3u);
  ASSERT_EQ(Sound::AmbiencePool().size(), 2u);
  EXPECT_EQ(Music().gameObject()->name(), "MusicSource");
  EXPECT_EQ(Sfx(2).gameObject()->name(), "SFX_2");
  EXPECT_EQ(Ambience(1).gameObject()->name(), "Ambience_1");
  EXPECT_TRUE(Music().loop());
  EXPECT_TRUE(Ambience(0).loop());
  EXPECT_FALSE(Music().playOnAwake());
  EXPECT_EQ(Sfx(0).transform()->parent(), parent_->transform());
  // Sources have full fade level before anything has played on them.
  EXPECT_FLOAT_EQ(Fade(Sfx(0)), 1.0f);
  engine::LogCapture log;
  Sound::PlaySFX("sfx_a");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace soundtest
