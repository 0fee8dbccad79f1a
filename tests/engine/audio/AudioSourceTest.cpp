/*
 * Exercises an audio source the way a game object uses it, and compares what it reports with what
 * is rendered. The fixture opens a loopback device that mixes into memory, so a test triggers an
 * action, renders some seconds and measures level or zero crossings. Most tests take a silent
 * looping source from the Source helper; the one about playing on awake builds its own, because
 * the helper's sources have that switched off. Engine statics are reset around each test, inside
 * the device's lifetime on the way out.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/LoopbackFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "support/Statics.h"

namespace engine::test {
namespace {

class AudioSourceTest : public LoopbackFixture {
 protected:
  void SetUp() override {
    testsupport::ResetStatics();
    LoopbackFixture::SetUp();
  }
  void TearDown() override {
    // The reset comes before the device closes, so whatever it lets go of still has an open
    // device.
    testsupport::ResetStatics();
    LoopbackFixture::TearDown();
  }
  // A looping tone source that woke without playing.
  static AudioSource* Source(const std::string& name = "source") {
    // CreateChild leaves play-on-awake off, so giving the source a clip starts nothing and the
    // tests decide when sound begins.
    auto* source = AudioSource::CreateChild(nullptr, name);
    source->setClip(Tone());
    source->setLoop(true);
    return source;
  }
  // Each call renders 0.15 s, of which the first 0.05 s is thrown away, so asking also moves
  // playback on. The tone lasts one second, and looping keeps it from running out between steps.
  static bool Audible() { return Rms(SettledMix(0.1f)) > 0.05f; }
};

TEST_F(AudioSourceTest, PlayPauseUnPauseStopAsHeardAndReported) {
  AudioSource* source = Source();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(Audible());
  struct Step {
    const char* what;
    void (AudioSource::*action)();
    bool playing;
    bool paused;
    bool audible;
  };
  // The rows build on each other: each action meets the state the row before it left. Unpause
  // therefore appears twice, once after a pause, where it resumes, and once after a stop, where it
  // must do nothing.
  const Step steps[] = {
      {"play", &AudioSource::Play, true, false, true},
      {"pause", &AudioSource::Pause, false, true, false},
      {"unpause", &AudioSource::UnPause, true, false, true},
      {"stop", &AudioSource::Stop, false, false, false},
      {"unpause after stop", &AudioSource::UnPause, false, false, false},
      {"play again", &AudioSource::Play, true, false, true},
  };
  for (const Step& s : steps) {
    (source->*s.action)();
    EXPECT_EQ(source->isPlaying(), s.playing) << s.what;
    EXPECT_EQ(source->isPaused(), s.paused) << s.what;
    EXPECT_EQ(Audible(), s.audible) << s.what;
  }
}

TEST_F(AudioSourceTest, VolumeMuteAndPitchReachTheMix) {
  AudioSource* source = Source();
  source->Play();
  const float full = Rms(SettledMix(0.25f));
  const int crossings = ZeroCrossings(SettledMix(0.5f));
  ASSERT_GT(full, 0.1f);

  source->setVolume(0.5f);
  // Levels are compared as a ratio to the full-volume reading, so the tone's own amplitude does
  // not matter.
  EXPECT_NEAR(Rms(SettledMix(0.25f)) / full, 0.5f, 0.02f);
  source->setMute(true);
  EXPECT_LT(Rms(SettledMix(0.25f)), 1e-3f);
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);  // muting keeps the volume for later
  EXPECT_TRUE(source->isPlaying());
  source->setMute(false);
  EXPECT_NEAR(Rms(SettledMix(0.25f)) / full, 0.5f, 0.02f);

  source->setPitch(2.0f);
  // Doubling the pitch doubles the frequency, so about 882 crossings against about 441 in the same
  // half second give 2.
  EXPECT_NEAR(static_cast<float>(ZeroCrossings(SettledMix(0.5f))) / static_cast<float>(crossings), 2.0f, 0.04f);
  // Values out of range are clamped and not refused: volume 7 becomes 1, and pitch 0 becomes the
  // lowest pitch, 0.1.
  source->setVolume(7.0f);
  source->setPitch(0.0f);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  EXPECT_FLOAT_EQ(source->pitch(), 0.1f);
}

TEST_F(AudioSourceTest, ClipIsComparedByIdentity) {
  AudioSource* source = Source();
  auto a = Tone();
  auto twin = Tone();  // the same samples, another clip
  source->setClip(a);
  EXPECT_EQ(source->clip(), a);
  EXPECT_NE(source->clip(), twin);
  source->Play();
  source->setClip(a);  // setting a clip stops the source, even the same one
  EXPECT_FALSE(source->isPlaying());
  source->setClip(nullptr);
  EXPECT_EQ(source->clip(), nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, CreateChildMakesTheOneSourceOfANamedChildThatDoesNotPlayOnWake) {
  GameObject* parent = GameObject::Create("Sounds");
  // Off the origin the parent makes the position check below tell: a child that kept its local
  // position would land at 4, 0, 0.
  parent->transform()->setPosition({4, 0, 0});
  AudioSource* source = AudioSource::CreateChild(parent->transform(), "MusicSource");
  GameObject* child = source->gameObject();
  EXPECT_EQ(child->name(), "MusicSource");
  EXPECT_EQ(child->transform()->parent(), parent->transform());
  EXPECT_EQ(child->transform()->position(), Vector3::zero);  // world position kept
  EXPECT_EQ(child->GetComponents<AudioSource>().size(), 1u);
  EXPECT_FALSE(source->playOnAwake());
  EXPECT_TRUE(source->isActiveAndEnabled());

  source->setClip(Tone());
  // Going off and on again enables the source with a clip in place, which is when play-on-awake
  // would start it.
  child->SetActive(false);
  child->SetActive(true);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEnableWithAClip) {
  AudioSource* source = nullptr;
  {
    // Waking is held back until the batch ends; otherwise the source would be enabled before it
    // had its clip.
    WakeBatch batch;
    source = GameObject::Create("ambience")->AddComponent<AudioSource>();
    source->setClip(Tone());
  }
  EXPECT_TRUE(source->playOnAwake());
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(Audible());
}

TEST_F(AudioSourceTest, DisablingDeactivatingOrDestroyingStopsTheSound) {
  struct Case {
    const char* what;
    void (*end)(AudioSource*);
  };
  const Case cases[] = {
      {"disabled", [](AudioSource* s) { s->setEnabled(false); }},
      {"object deactivated", [](AudioSource* s) { s->gameObject()->SetActive(false); }},
      {"destroyed", [](AudioSource* s) { Object::DestroyImmediate(s->gameObject()); }},
  };
  for (const Case& c : cases) {
    AudioSource* source = Source(c.what);
    source->Play();
    // Without this check a source that never sounded would pass as stopped. A sound left over from
    // an earlier case would show up below.
    ASSERT_TRUE(Audible()) << c.what;
    c.end(source);
    EXPECT_FALSE(Audible()) << c.what;
  }
}

TEST_F(AudioSourceTest, PlayOnADisabledSourceWarnsAndStaysSilent) {
  AudioSource* source = Source();
  source->setEnabled(false);
  LogCapture log;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.ContainsSubstring("disabled audio source"));
}

}  // namespace
}  // namespace engine::test
