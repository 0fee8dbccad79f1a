// What the player hears and feels at each turn of play: the music, the sound effects and the
// haptics of a board start, a pause, the revive offer and its countdown, a loss, a win and a
// granted revive.
#include <gmock/gmock.h>

#include "PlayFlow.h"

namespace playtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PlayFeedbackTest : public PlayFlowTest {
 protected:
  void SetUp() override {
    PlayFlowTest::SetUp();
    MakeCatalog(2, 0);
  }
  // The music's level `seconds` from now.
  float MusicAfter(float seconds) {
    Seconds(seconds);
    return Music();
  }
};

// A board start plays the main music and, one frame after dragging comes on, a medium impact.
TEST_F(PlayFeedbackTest, ABoardStartPlaysTheMainMusicAndAMediumImpactAFrameLater) {
  BootInto(0);
  Frames(5);
  EXPECT_THAT(journal, ElementsAre("music MUSIC_MAIN", "enter Playing", "haptic MediumImpact"));
  EXPECT_EQ(FrameOf("haptic MediumImpact"), FrameOf("enter Playing") + 1);
  EXPECT_TRUE(Sound::MusicSource()->isPlaying());
}

// After a loss has silenced the music, the next board start brings it back: the soft resume
// lifts it within 0.25 s, while the resume's own fade from silence runs on to 0.5 s.
TEST_F(PlayFeedbackTest, ABoardStartAfterALossBringsTheMusicBackWithinHalfASecond) {
  BootInto(0);
  LoseAllLives();
  RefuseRevive();
  Seconds(1);
  ASSERT_EQ(Music(), 0.0f);
  ClearJournal();

  GameFlow::Instance()->LoadLevel();
  AwaitPlaying();
  EXPECT_GT(MusicAfter(0.2f), 0.6f) << "the 0.25 s soft resume leads";
  EXPECT_LT(MusicAfter(0.15f), 0.9f) << "the 0.5 s resume from silence still runs";
  EXPECT_EQ(MusicAfter(0.2f), 1.0f);
  EXPECT_THAT(journal, ElementsAre("enter Playing", "haptic MediumImpact")) << "the music runs on, not restarted";
}

// A paused track is resumed where it was by a board start, not started again.
TEST_F(PlayFeedbackTest, ABoardStartResumesAPausedTrackRatherThanRestartingIt) {
  BootInto(0);
  LoseAllLives();
  RefuseRevive();
  Sound::PauseMusic(0);
  ASSERT_FALSE(Sound::MusicSource()->isPlaying());
  ClearJournal();

  GameFlow::Instance()->LoadLevel();
  AwaitPlaying();
  Frames(2);
  EXPECT_TRUE(Sound::MusicSource()->isPlaying());
  EXPECT_THAT(journal, ElementsAre("enter Playing", "haptic MediumImpact"));
}

// Pause and resume switch dragging only: no music change, no sound, no haptic.
TEST_F(PlayFeedbackTest, AReturnFromThePauseChangesNothingThatIsHeardOrFelt) {
  BootInto(0);
  Seconds(1);
  ClearJournal();
  GameFlow::Instance()->PauseGame();
  Seconds(0.5f);
  GameFlow::Instance()->ResumeGame();
  EXPECT_EQ(MusicAfter(0.1f), 1.0f);
  EXPECT_EQ(MusicAfter(0.5f), 1.0f);
  EXPECT_THAT(journal, ElementsAre("enter Playing"));
}

// The offer ducks the music to silence over 0.5 s with the soft defeat sound and a rigid impact;
// every whole second of the countdown ticks with a sound and a light impact.
TEST_F(PlayFeedbackTest, TheReviveOfferAndEveryTickOfItsCountdown) {
  BootInto(0);
  Seconds(1);
  ClearJournal();
  LoseAllLives();
  EXPECT_THAT(journal, ElementsAre("sfx SFX_DEFEAT_SOFT", "haptic RigidImpact"));
  EXPECT_NEAR(MusicAfter(0.25f), 0.5f, 0.05f);
  EXPECT_EQ(MusicAfter(0.3f), 0.0f);

  ClearJournal();
  Seconds(6);
  std::vector<std::string> tick;
  for (int i = 0; i < 6; ++i) {
    tick.push_back("sfx SFX_REVIVE_TICK");
    tick.push_back("haptic LightImpact");
  }
  // Ticks 4 to 0 here (5 came with the offer's first frame), then the loss.
  tick.erase(tick.begin() + 10, tick.end());
  tick.push_back("sfx SFX_DEFEAT");
  tick.push_back("haptic Failure");
  EXPECT_THAT(journal, ::testing::ElementsAreArray(tick));
}

// A granted revive lifts the music from silence in 0.25 s and plays a medium impact one frame
// after dragging is on; the next loss on that board ducks it over 0.5 s with the defeat sound
// and a failure haptic.
TEST_F(PlayFeedbackTest, AGrantedReviveAndTheLossThatFollows) {
  BootInto(0);
  LoseAllLives();
  Seconds(1);
  ASSERT_EQ(Music(), 0.0f);
  ClearJournal();

  GrantRevive();
  ASSERT_EQ(GameManager::CurrentState(), GameState::Playing);
  EXPECT_NEAR(MusicAfter(7.0f / 60), 0.5f, 0.1f) << "about half way at half time";
  EXPECT_EQ(MusicAfter(0.15f), 1.0f);
  EXPECT_THAT(journal, ElementsAre("enter Playing", "haptic MediumImpact"));
  EXPECT_EQ(FrameOf("haptic MediumImpact"), FrameOf("enter Playing") + 1);

  ClearJournal();
  LoseAllLives();
  EXPECT_THAT(journal, ElementsAre("sfx SFX_DEFEAT", "haptic Failure"));
  EXPECT_NEAR(MusicAfter(0.25f), 0.5f, 0.05f);
  EXPECT_EQ(MusicAfter(0.3f), 0.0f);
}

// A won level claps, then plays the victory sound, and ducks the music to 0.3 over 0.5 s.
TEST_F(PlayFeedbackTest, AWonLevelClapsThenPlaysTheVictoryAndDucksTheMusic) {
  BootInto(0);
  Seconds(1);
  ClearJournal();
  WinBoard();
  EXPECT_THAT(journal, ElementsAre("sfx SFX_CLAP", "sfx SFX_VICTORY"));
  EXPECT_NEAR(MusicAfter(0.25f), 0.65f, 0.05f);
  EXPECT_NEAR(MusicAfter(0.3f), 0.3f, 1e-5f);
  EXPECT_NEAR(MusicAfter(2.0f), 0.3f, 1e-5f);
  EXPECT_THAT(journal, ElementsAre("sfx SFX_CLAP", "sfx SFX_VICTORY"));
}

}  // namespace
}  // namespace playtest
