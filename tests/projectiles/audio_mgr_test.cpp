/*
 * Tests the sound manager's limits, priorities, volumes, turns and script access against a few
 * rows that all tests share. The only clip lasts one second, so running 1.1 seconds outlasts a
 * sound that does not loop. The expected volumes follow from a row's own volume, halved by a
 * higher priority or replaced by that of a turn.
 */
#include "projectiles/audio/audio_mgr.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/script/vm.h"
#include "engine/widgets/root.h"
#include "services/player/player.h"
#include "tests/game_support/tables.h"
#include "tests/startup/test_package.h"
#include "tests/support/engine_test.h"

namespace darbi::test {
namespace {

// The values are the row ids below, counted up from 1, so names and rows have to keep the same
// order. The last sound names a clip that is not installed.
enum Sound { kStep = 1, kShot, kSiren, kRain, kMusic, kLost };
enum Turn { kQuiet = 1, kLoud, kMinor, kBrief, kBroken };

class AudioMgrTest : public EngineTest {
 protected:
  AudioMgrTest() {
    TestPackage().Add("clip", "Second", R"({"Length": 1})").Install();
    tables.Add("SoundConfig", R"([
        {"ID": 1, "Resource": "Second", "Overlay": 2, "SoundType": 1, "priority": 1, "Volume": 0.8},
        {"ID": 2, "Resource": "Second", "Overlay": 2, "SoundType": 1, "priority": 1, "Volume": 1, "IsBreak": 1},
        {"ID": 3, "Resource": "Second", "Overlay": 9, "SoundType": 1, "priority": 2, "Volume": 1, "Loop": 1},
        {"ID": 4, "Resource": "Second", "Overlay": 99, "SoundType": 2, "priority": 9, "Volume": 1, "Loop": 1},
        {"ID": 5, "Resource": "Second", "SoundType": 3, "Volume": 0.5, "Loop": 1},
        {"ID": 6, "Resource": "Lost", "Overlay": 1}])");
    // A turn's parameters are sound type, volume in percent and seconds of fading: [1, 20, 2]
    // takes type 1 to 0.2 within two seconds. The last row lacks the third number on purpose.
    tables.Add("SoundTurnConfig", R"([
        {"ID": 1, "Priority": 5, "Params": [[1, 20, 2], [3, 10, 0]]},
        {"ID": 2, "Priority": 5, "Params": [[1, 100, 4]]},
        {"ID": 3, "Priority": 3, "Params": [[1, 50, 0]]},
        {"ID": 4, "Priority": 9, "Time": 1, "Params": [[1, 0, 0]]},
        {"ID": 5, "Priority": 9, "Params": [[1, 0]]}])");
  }

  static AudioMgr& Manager() { return AudioMgr::Instance(); }
  static PlayedSound Play(int id) { return AudioMgr::Play(id, {1, 2, 3}); }

  Tables tables;
};

TEST_F(AudioMgrTest, OverlapLimitRefusesOrMutesUntilTheBookingsEnd) {
  EXPECT_TRUE(Play(kStep));
  EXPECT_EQ(Play(kStep)->Object().Position(), Vec3(1, 2, 3));
  // The row allows two at a time, so the third is refused.
  EXPECT_FALSE(Play(kStep));

  // The same limit of two, but with "IsBreak" the newest sound plays and the earlier ones go on
  // silently.
  const PlayedSound shots[] = {Play(kShot), Play(kShot), Play(kShot)};
  EXPECT_TRUE(shots[0]->IsPlaying());
  EXPECT_EQ(Vec3(shots[0]->Volume(), shots[1]->Volume(), shots[2]->Volume()), Vec3(0, 0, 1));

  RunSeconds(1.1f);
  EXPECT_EQ(Play(kStep)->Object().Name, "AudioSource1");
}

TEST_F(AudioMgrTest, HigherPriorityOfTheSameTypeHalvesNewSoundsUntilItIsStoppedOnce) {
  // The rain has a far higher priority but is of type 2, so a step, of type 1, keeps its 0.8.
  Play(kRain);
  EXPECT_EQ(Play(kStep)->Volume(), 0.8f);
  const PlayedSound first = Play(kSiren), second = Play(kSiren);
  // An equal priority does not halve: the second siren is as loud as its row says.
  EXPECT_EQ(second->Volume(), 1);
  // Three times the clip's length. The sirens loop, so they still count afterwards.
  RunSeconds(3);
  Manager().Stop(first, kSiren);
  // Stopping the same siren twice must release one booking only. The second siren still holds the
  // steps at half of 0.8.
  Manager().Stop(first, kSiren);
  EXPECT_FALSE(first);
  EXPECT_EQ(Play(kStep)->Volume(), 0.4f);
  Manager().Stop(second, kSiren);
  EXPECT_EQ(Play(kStep)->Volume(), 0.8f);
}

TEST_F(AudioMgrTest, BookingThatOutlastsItsSoundLeavesTheSourcesNextSoundAlone) {
  const PlayedSound shot = Play(kShot);
  Play(kShot);
  Manager().SetAudioVolume(1, 0, 0.5f, true);
  // At scale 0 the clips still run out but the bookings do not. The rain then gets the first
  // source while a shot's booking still refers to it.
  Time::SetScale(0);
  RunSeconds(1.1f);
  const PlayedSound rain = Play(kRain);
  ASSERT_EQ(rain->Object().Name, "AudioSource1");

  // Goes over the limit of two while the old bookings count, which mutes the earlier shots. The
  // rain on the reused source must not be muted with them.
  Play(kShot);
  Manager().SetAudioVolume(1, 0, 0, false);
  Time::SetScale(1);
  RunSeconds(1.1f);
  // The handle belongs to the ended shot, so it must not stop the rain, even though the source and
  // the id given are the rain's.
  Manager().Stop(shot, kRain);
  ASSERT_TRUE(rain);
  EXPECT_EQ(rain->Volume(), 1);
  // The keys are type and priority. All shots are of type 1 and priority 1, and their count has to
  // come back to zero.
  EXPECT_EQ(Manager().PriorityDic().At(1).At(1), 0);
}

TEST_F(AudioMgrTest, NothingPlaysWithoutARowAClipOrAFreeSource) {
  EXPECT_FALSE(Play(0));
  EXPECT_FALSE(Play(77));
  EXPECT_FALSE(Play(kLost));
  // A refused sound must not leave a count behind, or it would use up its limit.
  EXPECT_TRUE(Manager().CountDic().empty());
  // The row would allow 99, so it is the sources that run out, after 49. The rain loops and frees
  // none until the reset.
  for (int i = 0; i < 49; ++i) ASSERT_TRUE(Play(kRain));
  EXPECT_FALSE(Play(kRain));
  AudioMgr::Reset();
  EXPECT_TRUE(Play(kRain));
}

TEST_F(AudioMgrTest, SwitchesSilenceWhatPlaysAndOutlastTheScene) {
  const PlayedSound step = AudioMgr::Play(kStep);
  AudioMgr::PlayBgMusic(kMusic);
  EXPECT_EQ(Manager().BgMusic()->Volume(), 0.5f);
  AudioMgr::SoundVolume() = 0;
  Manager().SetAllAudioVolume(false, true);
  EXPECT_EQ(step->Volume(), 0);
  EXPECT_EQ(gui::Sounds().volume, 0);
  // Switching music on sets full volume, not the row's 0.5.
  EXPECT_EQ(Manager().BgMusic()->Volume(), 1);

  AddScene("Next", R"({"objects": []})");
  Scenes::Load("Next");
  EXPECT_FALSE(Manager().BgMusic()->IsPlaying());
  EXPECT_EQ(Play(kStep)->Volume(), 0);
  Player::Inst().Data.SetOpenSound(0);
  // With sound closed in the player's settings nothing is played at all, whereas a volume of 0
  // still gives a silent sound.
  EXPECT_FALSE(AudioMgr::Play(kStep));
}

TEST_F(AudioMgrTest, TurnFadesItsTypesAndANewOneTakesOverMidway) {
  const PlayedSound siren = Play(kSiren), rain = Play(kRain);
  AudioMgr::PlayBgMusic(kMusic);
  AudioMgr::AddSoundTurn(kQuiet);
  // Music is type 3, whose fade takes 0 seconds, so it is at 10 percent at once.
  EXPECT_FLOAT_EQ(Manager().BgMusic()->Volume(), 0.1f);
  RunSeconds(1);
  // Halfway through the fade from 1 to 0.2.
  EXPECT_NEAR(siren->Volume(), 0.6f, 0.02f);
  AudioMgr::AddSoundTurn(kLoud);
  RunSeconds(2);
  // The new turn starts from the 0.6 reached so far and takes four seconds to 1, so after two it
  // is at 0.8.
  EXPECT_NEAR(siren->Volume(), 0.8f, 0.02f);
  RunSeconds(2.1f);
  EXPECT_EQ(siren->Volume(), 1);
  // Neither turn names type 2.
  EXPECT_EQ(rain->Volume(), 1);

  AudioMgr::AddSoundTurn(kQuiet);
  // The reset ends the looping siren but not the music, which is freed from the turn's 0.1.
  AudioMgr::Reset();
  RunSeconds(3);
  EXPECT_FALSE(siren);
  EXPECT_TRUE(Manager().BgMusic()->IsPlaying());
  EXPECT_EQ(Manager().BgMusic()->Volume(), 1);
}

TEST_F(AudioMgrTest, TurnsAreChosenByPriorityAndOnlyAtAPush) {
  for (const int turn : {kQuiet, kLoud, kMinor}) AudioMgr::AddSoundTurn(turn);
  // The first two have the same priority and the later one wins; the third is lower and does not
  // take over.
  EXPECT_EQ(Manager().CurSoundTurn->Id, kLoud);
  AudioMgr::AddSoundTurn(kBrief);
  RunSeconds(2);
  // Its one second is over, but the choice is made anew only when the next turn is added.
  EXPECT_EQ(Manager().CurSoundTurn->Id, kBrief);
  AudioMgr::AddSoundTurn(kMinor);
  EXPECT_THAT([] { AudioMgr::AddSoundTurn(kBroken); }, RaisesError("SoundTurnConfig 5"));
  EXPECT_THAT([] { AudioMgr::AddSoundTurn(77); }, RaisesError("77"));
  // The push of the minor turn passed over the expired one and went back to the best that is left.
  // The two failed pushes changed nothing.
  EXPECT_EQ(Manager().CurSoundTurn->Id, kLoud);
  EXPECT_EQ(Manager().SoundTurnList.size(), 4u);
}

TEST_F(AudioMgrTest, ScriptsPlayAndStopSounds) {
  RegisterAudio();
  script::Vm vm;
  vm.BindAll();
  // The siren's row has volume 1, so the script's 0.5 is what it plays at. One siren counts under
  // type 1, priority 2.
  vm.DoString(R"(
      AudioMgr.SoundVolume = 0.5
      local siren = AudioMgr.Play(3, {x = 4, y = 0, z = 0})
      assert(siren.IsPlaying and siren.Volume == 0.5 and siren.Object.Position.x == 4)
      assert(AudioMgr.Instance.PriorityDic[1][2] == 1)
      AudioMgr.Instance:Stop(siren, 3)
      assert(not siren.IsPlaying and AudioMgr.Play(77) == nil)
      AudioMgr.AddSoundTurn(3)
      assert(AudioMgr.Instance:GetCurSoundTurn().Data.Priority == 3))");
}

}  // namespace
}  // namespace darbi::test
