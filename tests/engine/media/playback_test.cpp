/*
 * Plays animations and sounds on simulated time and checks where they stand, how loud they are and
 * when they end. Clip lengths come from fields or from a wave file held in memory.
 */
#include "engine/media/animation/animator.h"
#include "engine/media/audio/audio_source.h"
#include "tests/support/engine_test.h"
#include "tests/support/scene_data.h"

namespace darbi::test {
namespace {

using namespace std::string_literals;
using PlaybackTest = EngineTest;

TEST_F(PlaybackTest, AnimatorRunsAtItsSpeedsAndHoldsStillWhileDisabled) {
  const auto animator = Instantiate(R"({"components": [{"class": "Animator", "fields": {"DefaultState": "Idle",
      "States": {"Run": {"Length": 2, "SpeedParameter": "USpeed"}}}}]})")
                            ->GetComponent<Animator>();
  animator->CrossFade("Run", 1);
  RunSeconds(0.5f);
  EXPECT_NEAR(animator->FadeWeight(), 0.5f, 0.02f);
  animator->SetFloat("USpeed", 3);
  animator->SetSpeed(2);
  RunSeconds(0.5f);
  animator->SetEnabled(false);
  RunSeconds(1);
  // The first half second covers 0.5 / 2 = 0.25 of the state, the next 0.5 * 3 * 2 / 2 = 1.5, and
  // the disabled second adds nothing. The sum passes 1 without wrapping.
  EXPECT_NEAR(animator->NormalizedTime(), 0.25f + 1.5f, 0.06f);

  animator->SetEnabled(true);
  animator->Play("Cast", 1);
  EXPECT_EQ(animator->CurrentState(0), "Run");
  // Deactivating the object resets each layer, unlike disabling the component: layer 0 returns to
  // its default state and layer 1 to none.
  animator->Object().SetActive(false);
  EXPECT_EQ(animator->CurrentState(0), "Idle");
  EXPECT_EQ(animator->CurrentState(1), "");
  EXPECT_THAT([&] { animator->Play("Cast", 9); }, RaisesError("the animator's layers"));
}

TEST_F(PlaybackTest, SoundEndsInUnscaledTimeEvenWhenSilentUnlessItLoops) {
  const auto source = Instantiate(R"({"components": [{"class": "AudioSource", "fields": {
      "Clip": {"Length": 1}, "Volume": 0, "PlayOnEnable": true}}]})")
                          ->GetComponent<AudioSource>();
  Time::SetScale(0);
  RunSeconds(0.9f);
  EXPECT_TRUE(source->IsPlaying());
  RunSeconds(0.2f);
  // Looping is switched on only after the clip has run out, and must not revive it.
  source->SetLoops(true);
  EXPECT_FALSE(source->IsPlaying());

  source->Play();
  RunSeconds(2.5f);
  // After 2.5 seconds the third pass is half done; without looping it still plays to its end at 3
  // seconds.
  source->SetLoops(false);
  EXPECT_TRUE(source->IsPlaying());
  RunSeconds(0.6f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(PlaybackTest, SoundFadesWithDistanceAsFarAsItIsSpatial) {
  const auto source = Instantiate(R"({"components": [{"class": "AudioSource", "fields": {
      "Volume": 0.5, "SpatialBlend": 1, "MinDistance": 48, "MaxDistance": 50}}]})")
                          ->GetComponent<AudioSource>();
  EXPECT_EQ(source->VolumeAt({48, 0, 0}), 0.5f);
  // The volume falls in a straight line from 48 to 50, so halfway it is 0.5 * 0.5.
  EXPECT_EQ(source->VolumeAt({49, 0, 0}), 0.25f);
  EXPECT_EQ(source->VolumeAt({60, 0, 0}), 0);
  source->SpatialBlend = 0;
  EXPECT_EQ(source->VolumeAt({60, 0, 0}), 0.5f);
}

TEST_F(PlaybackTest, ClipTakesItsLengthFromTheWaveFileAndRefusesAnyPartOfIt) {
  // Mono, 8 bits, 16 samples a second; a chunk of odd length; 8 samples.
  const Bytes wave =
      "RIFF\x36\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x10\0\0\0\x10\0\0\0\1\0\x08\0"
      "note\1\0\0\0x\0data\x08\0\0\0........"s;
  // The reader must step over the one-byte chunk and its padding byte to find the samples; 8 of
  // them at 16 a second last 0.5 seconds.
  EXPECT_EQ(AssetType<AudioClip>::Decode("Beep", wave)->Length, 0.5f);
  // Every shorter prefix must raise an error, even one that only lacks the last sample.
  for (size_t size = 0; size < wave.size(); ++size) {
    EXPECT_THAT([&] { AssetType<AudioClip>::Decode("Beep", wave.substr(0, size)); }, RaisesError("WAV file")) << size;
  }
}

}  // namespace
}  // namespace darbi::test
