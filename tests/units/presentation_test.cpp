// How a unit looks: its fades, its hit shake, its bar and its materials.
#include "engine/media/render/material.h"
#include "engine/media/render/renderer.h"
#include "tests/arena/arena_test.h"
#include "ui/world/blood.h"

namespace darbi::test {
namespace {

// Checks the look of a unit through what a fade, a shake or a material change leaves on the model
// and its material, after running the fight for a set number of frames or seconds.
class PresentationTest : public ArenaTest {
 protected:
  static constexpr int kNoBar = 40;

  PresentationTest() { SetRows("MonsterConfig", R"([{"MonsterID": 40, "Blood": 0}])"); }
  void SetUp() override { StartFight(); }

  static float Alpha(const Battler& unit) { return unit.MySkinnedRenderer->OwnMaterial()->GetFloat("_Alpha"); }
  /// Whether the model's children show; the points that bars hang on always stay.
  static bool ModelShown(const Battler& unit) {
    return unit.Object().Find("Body")->IsActiveSelf() && unit.GetHangPoint("hurtPoint").IsActiveSelf() &&
           unit.GetHangPoint("BloodPoint").IsActiveSelf();
  }
};

TEST_F(PresentationTest, AFadeEndsShownOrHiddenAndANewOneTakesOver) {
  Monster& unit = SpawnMonster(kMonster, {6, 0, 6});
  // The arguments are the alpha to reach and the seconds to take, so 1.2 seconds outlast the fade.
  // Ending at 0.3 keeps the model active; ending at 0 also switches its body off.
  unit.Invisibility(0.3f, 1);
  RunSeconds(1.2f);
  EXPECT_FLOAT_EQ(Alpha(unit), 0.3f);
  EXPECT_TRUE(ModelShown(unit));

  unit.Invisibility(0, 1);
  RunSeconds(1.2f);
  EXPECT_FALSE(unit.Object().Find("Body")->IsActiveSelf());
  EXPECT_TRUE(unit.GetHangPoint("hurtPoint").IsActiveSelf() && unit.GetHangPoint("BloodPoint").IsActiveSelf());
  unit.Invisibility(1, 0);
  RunFrames(2);
  EXPECT_TRUE(ModelShown(unit));
  EXPECT_EQ(Alpha(unit), 1);

  // A fade back in the middle of a fade out stops it, so the unit stays visible.
  unit.Invisibility(0, 1);
  RunSeconds(0.5f);
  unit.Invisibility(1, 0);
  // This second runs past the moment when the first fade would have ended. Had it still been
  // going, it would have hidden the body by now.
  RunSeconds(1);
  EXPECT_TRUE(ModelShown(unit));
  EXPECT_EQ(Alpha(unit), 1);
}

TEST_F(PresentationTest, AHitShakesTheModelForSevenFramesAtSpeedTwo) {
  Monster& unit = SpawnMonster(kMonster, {6, 0, 6});
  SceneObject& model = *unit.Object().Find("Body");
  RunFrames(10);
  // A new unit's shake has no direction: it leaves the model where it is.
  EXPECT_EQ(model.LocalPosition(), Vec3(0));

  unit.DoShake({1, 0, 0}, 0.5f, 2);
  // At speed 2 each step is twice the last (2, 4, 8 and so on), and the offset is the strength
  // times the sine of twice the angle in degrees. The next angle, 254, lies past 180, so the
  // eighth frame puts the model back.
  for (const float angle : {0.0f, 2.0f, 6.0f, 14.0f, 30.0f, 62.0f, 126.0f}) {
    RunFrames();
    EXPECT_EQ(model.LocalPosition().x, 0.5f * std::sin(angle * 0.017453292f * 2)) << "at " << angle;
  }
  RunFrames();
  EXPECT_EQ(model.LocalPosition(), Vec3(0));

  unit.DoShake({0, 0, 1}, 0.5f, 1);
  int frames = 0;
  for (; frames < 200; ++frames) {
    RunFrames();
    // The first frame stands at angle 0, where the offset is zero although the shake has just
    // begun, so an early zero does not count as the end.
    if (model.LocalPosition() == Vec3(0) && frames > 1) break;
  }
  // At speed 1 the angle grows by one degree a frame. Frames 0 to 180 show the angles 0 to 180,
  // and frame 181 puts the model back.
  EXPECT_EQ(frames, 181);
}

TEST_F(PresentationTest, AMonsterWithoutABarSizeShowsNone) {
  const Monster& plain = SpawnMonster(kMonster, {6, 0, 6});
  const Monster& bare = SpawnMonster(kNoBar, {-6, 0, 6});
  // A bar size of 0 hides the bar but does not leave it out: both monsters have the object.
  ASSERT_TRUE(plain.MyBlood && bare.MyBlood);
  EXPECT_TRUE(plain.MyBlood->Go->IsActiveSelf());
  EXPECT_FALSE(bare.MyBlood->Go->IsActiveSelf());
  EXPECT_EQ(plain.MyBlood->Go->LocalScale(), Vec3(0.005f));
  EXPECT_EQ(plain.MyBlood->Go->LocalPosition(), Vec3(0, 2.5f, 0));
}

TEST_F(PresentationTest, MaterialsTakeTheRimAndXRay) {
  Monster& unit = SpawnMonster(kMonster, {6, 0, 6});
  // The reference is kept across the switches below, so they have to write to this same material
  // and not put another in its place.
  const Material& material = *unit.MySkinnedRenderer->OwnMaterial();
  EXPECT_EQ(material.GetColor("_RimColor"), Color(1, 0, 0, 1));
  EXPECT_EQ(LeaderHero().MySkinnedRenderer->OwnMaterial()->GetColor("_RimColor"), Color(0, 1, 1, 1));
  unit.SetXRayEnable(true);
  EXPECT_EQ(material.GetFloat("_RayAlpha"), 1);
  unit.SetXRayEnable(false);
  EXPECT_EQ(material.GetFloat("_RayAlpha"), 0);
}

}  // namespace
}  // namespace darbi::test
