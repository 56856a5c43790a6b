/*
 * Builds bare models of the rides from path patterns, with the ride's script on the root, and
 * checks how the scripts move the parts they find by name. Model turns a pattern into a
 * description, Build instantiates it, and the tests then run a counted number of frames and
 * compare local rotations, heights or playing clips with worked-out values. Where a ride draws
 * random numbers that matter to the result, the test scripts them before building it.
 */
#include "decoration/decoration.h"
#include "engine/math/random.h"
#include "engine/media/animation/clip_player.h"
#include "tests/support/engine_test.h"
#include "tests/support/matchers.h"
#include "tests/support/scene_data.h"

namespace darbi::test {
namespace {

/// Frames of a quarter of a second keep the sums exact and the cycles short.
class RidesTest : public EngineTest {
 protected:
  RidesTest() {
    settings.virtualFrameSeconds = kFrameSeconds;
    Restart();
    RegisterDecoration();
  }

  static constexpr float kFrameSeconds = 0.25f;

  /// Adds the objects along a path. "#" stands for each number up to `count`, and "##" for the same in two digits.
  static void AddPath(ObjectDescription& at, std::span<const std::string> names, int count) {
    // The path is used up, so the object just added stays a leaf.
    if (names.empty()) return;
    // The same count applies at each level with a "#", so "kreuz#/arm#" with 4 makes four crosses
    // of four arms, 16 in all. A level without one is added once.
    for (int number = 1; number <= (Text::Contains(names[0], "#") ? count : 1); ++number) {
      // The double sign has to be replaced first. Otherwise "rad_arm_##" would turn into
      // "rad_arm_11" for number 1 instead of "rad_arm_01".
      const std::string name =
          Text::Replace(Text::Replace(names[0], "##", fmt::format("{:02}", number)), "#", std::to_string(number));
      // The recursion adds to the new child's own list and not to this one, so the reference from
      // emplace_back stays valid until it returns.
      AddPath(at.children.emplace_back(ObjectDescription{.name = name}), names.subspan(1), count);
    }
  }

  static ObjectDescription Model(const std::string& ride, std::string_view path, int count = 1) {
    ObjectDescription root{.name = "Fair", .components = {{.className = ride}}};
    AddPath(root, Text::Split(path, "/"), count);
    return root;
  }

  static Handle<SceneObject> Build(const ObjectDescription& model) { return Template("test", {model}).Instantiate(); }

  // The assertion needs a void function and leaves just this helper when the part is missing; the
  // calling test goes on.
  static void ExpectAngles(const SceneObject& root, std::string_view path, Vec3 angles) {
    const Handle<SceneObject> part = root.Find(path);
    ASSERT_TRUE(part) << path;
    EXPECT_LT(Math::Angle(part->LocalRotation(), Math::FromEuler(angles)), 0.2f) << path;
  }
};

TEST_F(RidesTest, PartsStandWhereTheirRatesPutThemAfterOneSecond) {
  struct Case {
    std::string ride, path;
    int count;
    /// The angles at each level of the path, from the end backwards, of the last of the numbered parts.
    std::vector<Vec3> angles;
  };
  // Rides that move at their start have made five steps, the others four. A swing shows its phase before the last step.
  const float sin1 = std::sin(1.0f), sin2 = std::sin(2.0f);
  // An empty entry is a part that must not have turned. In the Riesenrad the wheel's 25 and the
  // gondola's -25 cancel out, which keeps the gondola upright. The Takeoff's -187.5 is what five
  // quarter-second steps at -150 a second make.
  const Case cases[] = {
      {"RideAutoscooter", "wagen_center", 1, {{0, 25, 0}}},
      {"RideDampfkarussell", "drehteller", 1, {{0, 30, 0}}},
      {"RideFlyingCircus", "plattform/staender/arm1/arm2/gondel", 1, {{0, 110, 0}, {0, 0, -80}, {0, 0, 40}}},
      {"RideSchiffschaukel", "plattform/staender/gondel_arm", 1, {{0, 0, 80 * std::sin(0.75f)}}},
      {"RideRiesenrad", "plattform/staender/rad_main/rad_arm_##/gondel_color1", 24, {{0, 0, -25}, {}, {0, 0, 25}}},
      {"RideCondor", "plattform_typ_02a/mast/hubwerk/arm_halter/arm#/ring", 4, {{0, -120, 0}, {}, {0, 50, 0}}},
      {"RideFlyaway", "plattform/arm/teller/teller_arm_##/gondel", 18, {{0, 10, 0}, {}, {0, 100, 0}, {}}},
      {"RideTakeoff", "plattform/arm/teller/gondel#", 4, {{0, -187.5f, 0}, {0, 100, 0}, {6.59f, 0, 0}}},
      {"RideFrisbee", "unterbau/plattform/staender/arm/gondel", 1, {{0, 100, 0}, {0, 0, 90 * sin1}}},
      {"RideOctopus", "dreharm/arm#/kreuzcenter", 4, {{0, -225, 0}, {0, 270, 11 - 11 * sin2}, {0, 81.25f, 0}}},
      {"RideTopscan",
       "arm1/arm2_null/arm2/drehkreuz_null/drehkreuz/gondel#",
       6,
       {{0, 300, 60 * std::sin(302.0f)}, {0, 112.5f, 0}, {}, {0, 62.5f, 0}}},
      {"RideTopspin", "rotationsarm_achse/gondel", 1, {{45 * std::sin(5.0f) + 60, 0, 0}, {-60, 0, 0}}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.ride);
    // Every root is named "Fair", so the walk to the last leaf starts from the handle just built
    // and not from a search by name.
    Handle<SceneObject> part = Build(Model(each.ride, each.path, each.count));
    RunFrames(4);
    while (!part->Children().empty()) part = part->Children().back();
    // Climbs from the leaf towards the root. A list shorter than the path leaves the upper levels
    // unchecked, such as "plattform" in the Flyaway.
    for (const Vec3& angles : each.angles) {
      EXPECT_LT(Math::Angle(part->LocalRotation(), Math::FromEuler(angles)), 0.2f) << part->Name;
      part = part->Parent();
    }
  }
}

TEST_F(RidesTest, GondolasWhirlByTheirDrawnSines) {
  const float angle = (360 * std::sin(1.25f) + 210 * std::sin(1.5f) + 450 * std::sin(3.75f)) / 3.5f;
  Random::Script({1, 2, 3, 1, 2, 3});
  const auto booster =
      Build(Model("RideBooster", "plattform_typ_01b/teller_null/teller/kreuz#/arm#/gondel_achse/gondel", 4));
  // Sets the same draws again for the second ride, so the first gondola of both is held to the
  // same angle, about z in the booster and about y in the dancer.
  Random::Script({1, 2, 3, 1, 2, 3});
  const auto dancer = Build(Model("RideBreakdancer", "plattform_typ_01a/teller_null/teller/kreuz_##/gondel#", 4));
  RunFrames();
  ExpectAngles(*booster, "plattform_typ_01b/teller_null/teller", {0, 30, 0});
  ExpectAngles(*booster, "plattform_typ_01b/teller_null/teller/kreuz4", {0, -105, 0});
  ExpectAngles(*booster, "plattform_typ_01b/teller_null/teller/kreuz1/arm1/gondel_achse/gondel", {0, 0, angle});
  ExpectAngles(*dancer, "plattform_typ_01a/teller_null/teller/kreuz_01/gondel1", {0, angle, 0});
}

TEST_F(RidesTest, LiftWaitsRisesPastItsBoundAndSinksInGameTime) {
  const auto lift =
      Build(Model("RideCondor", "plattform_typ_02a/mast/hubwerk/arm_halter/arm#/ring", 4))->FindDescendant("hubwerk");
  const auto drop = Build(Model("RideFreefall", "plattform/mast/gondel"))->FindDescendant("gondel");
  RunFrames(4);
  EXPECT_THAT(drop->LocalPosition(), IsNear({0, 14 + 14.1f * std::sin(1.0f), 0}));
  // Forty frames without game time would be ten seconds if they counted, and the lift would have
  // left the bottom long before the first check.
  Time::SetScale(0);
  RunFrames(40);
  Time::SetScale(1);
  // Each frame moves the lift by 0.5. It leaves after 4 + 16 frames, climbs 68 * 0.5 = 34 from
  // 3.95 to 37.95, stays there for 20 frames or five seconds, and then sinks by 1 in two frames.
  const std::pair<int, float> steps[] = {{16, 3.45f}, {1, 3.95f}, {68, 37.95f}, {20, 37.95f}, {2, 36.95f}};
  for (const auto& [frames, height] : steps) {
    RunFrames(frames);
    EXPECT_THAT(lift->LocalPosition(), IsNear({0, height, -1.758529f}));
  }
}

TEST_F(RidesTest, TopspinPausesAndThenRunsBack) {
  Random::Script({16, 2, 20});
  const auto ride = Build(Model("RideTopspin", "rotationsarm_achse/gondel"));
  // The first draw gives 16 seconds of turning, 64 frames of 15 degrees, which makes 960. The ten
  // further frames cover the drawn pause of two seconds, and the angle must not change in them.
  RunFrames(64 + 10);
  ExpectAngles(*ride, "rotationsarm_achse", {-960, 0, 0});
  // Four frames of 15 degrees the other way take it from -960 to -900.
  RunFrames(4);
  ExpectAngles(*ride, "rotationsarm_achse", {-900, 0, 0});
}

TEST_F(RidesTest, CarsPlayTheirOwnClipAndThenLapAfterLap) {
  const std::array<std::string, 4> tracks[] = {{"RideWasserbahn", "wasserbahn_boot#", "init", "fahren"},
                                               {"RideWildeMaus", "wilde_maus_wagen#", "fahren_init", "fahren_loop"}};
  for (const auto& [ride, path, first, lap] : tracks) {
    ObjectDescription model = Model(ride, path, 7);
    // The cars were added in the order of their numbers, so child i is car i + 1 and gets the
    // first clip with that number, such as "init5" for index 4. The lap clip has the same name for
    // all.
    for (int i = 0; i < 7; ++i) {
      const Json clips = Json::Object{{first + std::to_string(i + 1), Json::Object()}, {lap, Json::Object()}};
      model.children[i].components = {{.className = "ClipPlayer", .fields = Json::Object{{"Clips", clips}}}};
    }
    const auto cars = Build(model)->GetComponentsInChildren<ClipPlayer>();
    RunFrames(4);
    EXPECT_TRUE(cars[4]->IsPlaying(first + "5"));
    // After one second the sixth car of the Wasserbahn is already on its lap, while that of the
    // Wilde Maus is still in its first clip.
    EXPECT_EQ(cars[5]->IsPlaying(lap), ride == "RideWasserbahn");
    RunFrames(10);
    EXPECT_TRUE(cars[4]->IsPlaying(lap));
    EXPECT_TRUE(cars[5]->IsPlaying(lap));
  }
}

TEST_F(RidesTest, MissingPartIsReportedOnce) {
  // With three arms built, "arm4" is missing. Exactly one failure is expected after three frames,
  // so a report repeated in each frame would fail the test.
  Build(Model("RideOctopus", "dreharm/arm#", 3));
  RunFrames(3);
  EXPECT_THAT(TakeFailures(), testing::ElementsAre(testing::HasSubstr("no part \"arm4\" below \"dreharm\"")));
}

}  // namespace
}  // namespace darbi::test
