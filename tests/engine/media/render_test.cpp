/*
 * Exercises what is drawn and how: camera projection, visibility, materials, trails, particles,
 * scene lighting and captures. The tests share a fixture whose camera has a simple view, so that
 * expected positions can be worked out by hand. Most move objects or change fields, run frames and
 * then read the state, because trails, particles and visibility notices advance with the loop.
 */
#include <random>

#include "engine/device/screen.h"
#include "engine/loop/time.h"
#include "engine/media/render/camera.h"
#include "engine/media/render/graphics.h"
#include "engine/media/render/lighting.h"
#include "engine/media/render/lines.h"
#include "engine/media/render/particle_system.h"
#include "engine/scene/scenes.h"
#include "tests/support/engine_test.h"
#include "tests/support/matchers.h"
#include "tests/support/scene_data.h"

namespace darbi::test {
namespace {

// The base class is constructed before these members, so the engine is up by the time the camera
// is created.
class RenderTest : public EngineTest {
 protected:
  /// At (0, 0, -10), looking along z; the picture is 20 units high at the origin.
  Handle<Camera> camera = Instantiate(R"({"position": [0, 0, -10], "components": [
      {"class": "Camera", "fields": {"FieldOfView": 90, "IsMain": true}}]})")
                              ->GetComponent<Camera>();
  const float width = static_cast<float>(Screen::Width());
  const float height = static_cast<float>(Screen::Height());
};

TEST_F(RenderTest, CameraProjectsBothWays) {
  EXPECT_EQ(Camera::Main(), camera);
  // Five units up in a picture 20 units high is 0.5 + 5 / 20 = 0.75; the third number is the
  // distance in front of the camera.
  EXPECT_THAT(camera->WorldToViewport({0, 5, 0}), IsNear({0.5f, 0.75f, 10}));
  // The height of the screen covers 20 units, so 2 units are a tenth of it in pixels, sideways
  // too.
  EXPECT_THAT(camera->WorldToScreen({2, 0, 0}), IsNear({width / 2 + height / 10, height / 2, 10}, 0.01f));
  // Behind the camera a perspective picture is mirrored, and an orthographic one is not.
  EXPECT_THAT(camera->WorldToViewport({0, 5, -20}), IsNear({0.5f, 0.25f, -10}));
  camera->Orthographic = true;
  EXPECT_THAT(camera->WorldToViewport({0, 5, -20}), IsNear({0.5f, 1, -10}));
  camera->Orthographic = false;

  // A tilted and turned camera makes mistakes in axis order or sign show up. The point lies about
  // 15 units in front of it.
  camera->Object().SetEulerAngles({50, 180, 0});
  const Vec3 point{1, -12, -19};
  const Vec3 seen = camera->WorldToViewport(point);
  const Ray ray = camera->ViewportRay(seen);
  // The ray must pass through the point it was made from, and its direction must have length one
  // for the distance to lead there.
  EXPECT_THAT(ray.PointAt(Math::Distance(ray.origin, point)), IsNear(point));
  const Vec4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * Vec4(point, 1);
  // Dividing by w gives -1 to 1, which is halved and shifted to the viewport's 0 to 1; w itself is
  // the depth in a perspective picture.
  EXPECT_THAT(Vec3(Vec2(clip) / clip.w * 0.5f + 0.5f, clip.w), IsNear(seen));
}

TEST_F(RenderTest, SetViewMatrixHoldsUntilItIsReset) {
  // This pins the view of the present pose, so moving the camera up by 5 changes nothing until the
  // reset. Then the origin lies 5 below the middle, at 0.5 - 5 / 20 = 0.25.
  camera->SetViewMatrix(camera->PoseViewMatrix());
  camera->Object().SetPosition({0, 5, -10});
  EXPECT_THAT(camera->WorldToViewport(Math::kZero), IsNear({0.5f, 0.5f, 10}));
  camera->ResetViewMatrix();
  EXPECT_THAT(camera->WorldToViewport(Math::kZero), IsNear({0.5f, 0.25f, 10}));
}

TEST_F(RenderTest, VisibilityNoticesReachDisabledComponentsOncePerChange) {
  // Appends a sign for each notice, so that a repeated or misplaced one shows in the text.
  struct Watcher : Component {
    void OnBecameVisible() override { notices += '+'; }
    void OnBecameInvisible() override { notices += '-'; }
    std::string notices;
  };
  const auto object = SceneObject::Create("Thing");
  const auto watcher = object->AddComponent<Watcher>();
  watcher->SetEnabled(false);
  object->AddComponent<MeshRenderer>()->WatchVisibility();

  // In the middle, half over the top edge, above it, behind the camera, and back.
  const std::pair<Vec3, std::string> steps[] = {
      {{0, 0, 0}, "+"}, {{0, 10.4f, 0}, "+"}, {{0, 12, 0}, "+-"}, {{0, 0, -15}, "+-"}, {{0, 0, 0}, "+-+"}};
  // The expected text is the whole history so far. The top edge is at y = 10: at 10.4 the object
  // still reaches into the picture and adds nothing, at 12 it adds a minus, and going behind the
  // camera while already unseen adds nothing again.
  for (const auto& [position, notices] : steps) {
    object->SetPosition(position);
    RunFrames(2);
    EXPECT_EQ(watcher->notices, notices);
  }
}

TEST_F(RenderTest, OwnMaterialsAndPropertiesLeaveTheSharedMaterialAlone) {
  const auto first = Instantiate(R"({"components": [{"class": "SkinnedRenderer", "fields": {
      "Mesh": {"Shape": "Capsule"}, "Materials": [{"Color": "#FF0000", "Floats": {"_Alpha": 1}}]}}]})")
                         ->GetComponent<SkinnedRenderer>();
  const auto second = SceneObject::Create("Second")->AddComponent<MeshRenderer>();
  second->SetSharedMaterial(first->SharedMaterial());

  const auto own = second->OwnMaterial();
  own->SetFloat("_Alpha", 0.5f);
  // Asking again must return the same copy, or the value just set would be lost.
  EXPECT_EQ(second->OwnMaterial(), own);
  EXPECT_EQ(second->ShownColor(), (Color{1, 0, 0, 1}));
  // Setting the shared material again replaces the own one, so the next OwnMaterial call must make
  // a new copy rather than hand out the shared material.
  second->SetSharedMaterial(first->SharedMaterial());
  second->OwnMaterial()->SetFloat("_Alpha", 0.25f);
  EXPECT_EQ(first->ShownFloat("_Alpha", 0), 1);
  // A value in the renderer's Properties wins over the 1 in its material.
  first->Properties.SetFloat("_Alpha", 0.75f);
  EXPECT_EQ(first->ShownFloat("_Alpha", 0), 0.75f);

  first->SetEnabled(false);
  EXPECT_THAT(Renderer::AllEnabled(), testing::ElementsAre(second));
}

TEST_F(RenderTest, TrailFollowsItsObjectAndFades) {
  const auto trail = SceneObject::Create("Bullet")->AddComponent<TrailRenderer>();
  trail->Lifetime = 1;
  for (int x = 1; x <= 40; ++x) {
    trail->Object().SetPosition({x, 0, 0});
    RunFrames();
  }
  // With a new point every frame the trail fills to its limit, and the newest point is still the
  // last one.
  ASSERT_EQ(trail->Points().size(), TrailRenderer::kMaxPoints);
  EXPECT_EQ(trail->Points().back().position.x, 40);
  RunSeconds(1.5f);
  // Once all older points have faded, the trail starts afresh where the object stands, so one
  // point is left and not zero.
  EXPECT_EQ(trail->Points().size(), 1u);
}

// The trail passes over faded points instead of shifting the rest down each frame; what it shows must be what
// dropping them at once shows, through stalls that let the whole trail fade, full trails and clearing.
TEST_F(RenderTest, TrailKeepsTheSamePointsAsOneThatDropsFadedPointsAtOnce) {
  for (const float lifetime : {0.05f, 0.3f, 1.5f, 5.0f}) {
    const auto trail = SceneObject::Create("Bullet")->AddComponent<TrailRenderer>();
    trail->Lifetime = lifetime;
    std::vector<TrailRenderer::Point> expected;
    std::mt19937 random(7);
    Vec3 position{};
    for (int frame = 0; frame < 600; ++frame) {
      // One draw decides both events: 0 clears the trail, about three times in 600 frames, and
      // anything below 30 keeps the object still.
      const int roll = static_cast<int>(random() % 200);
      if (roll == 0) {
        trail->Clear();
        expected.clear();
      }
      // Steps both under and over the least distance between points, and now and then none for a while.
      if (roll >= 30) position.x += static_cast<float>(random() % 40) / 100;
      trail->Object().SetPosition(position);
      RunFrames();

      // The time is read after the frame has run, so that it matches the time the trail gave its
      // own point in that frame.
      const TrailRenderer::Point here{position, Time::Now()};
      // Points are ordered from oldest to newest, so all before the first living one are dropped,
      // or the whole list if none lives. A point exactly as old as the lifetime stays.
      expected.erase(expected.begin(), std::ranges::find_if(expected, [&](const TrailRenderer::Point& p) {
                       return here.time - p.time <= lifetime;
                     }));
      // The test for an empty list must come first, since back() needs an element. It also starts
      // the trail again after a clear or a complete fade.
      if (expected.empty() || Math::Distance(expected.back().position, here.position) >= trail->MinPointDistance) {
        if (expected.size() == TrailRenderer::kMaxPoints) expected.erase(expected.begin());
        expected.push_back(here);
      }
      const auto shown = trail->Points();
      // This must stop the test on a mismatch, because the loop below indexes both lists by the
      // same number.
      ASSERT_EQ(shown.size(), expected.size()) << "lifetime " << lifetime << ", frame " << frame;
      for (size_t i = 0; i < shown.size(); ++i) {
        ASSERT_EQ(shown[i].position, expected[i].position) << "lifetime " << lifetime << ", frame " << frame;
        ASSERT_EQ(shown[i].time, expected[i].time) << "lifetime " << lifetime << ", frame " << frame;
      }
    }
  }
}

TEST_F(RenderTest, ParticlesAgeAtTheirSpeedAndRestartWithTheirObject) {
  const auto particles = SceneObject::Create("Burst")->AddComponent<ParticleSystem>();
  RunSeconds(0.5f);
  particles->SetSimulationSpeed(2);
  RunSeconds(0.2f);
  // The age is 0.5 at normal speed plus 0.2 * 2 at double speed, 0.9 in all; the next 0.1 seconds
  // add 0.2 and carry it past its end.
  EXPECT_NEAR(particles->Age(), 0.9f, 0.04f);
  RunSeconds(0.1f);
  EXPECT_FALSE(particles->IsPlaying());
  particles->Object().SetActive(false);
  particles->Object().SetActive(true);
  EXPECT_TRUE(particles->IsPlaying());
}

TEST_F(RenderTest, AmbientLightBelongsToTheScene) {
  AddScene("Night",
           R"({"objects": [{"components": [{"class": "SceneLighting", "fields": {"AmbientColor": [0, 0, 1]}}]}]})");
  AddScene("Plain", R"({"objects": []})");
  Scenes::Load("Night");
  EXPECT_EQ(RenderSettings::Current().AmbientColor, (Color{0, 0, 1, 1}));
  // Time has to pass here, or the zero since the second load would prove nothing.
  RunSeconds(1);
  Scenes::Load("Plain");
  EXPECT_EQ(RenderSettings::Current().AmbientColor, RenderSettings::kDefaultAmbient);
  EXPECT_EQ(Scenes::SecondsSinceLoad(), 0);
}

TEST_F(RenderTest, CaptureWritesWhatTheHostPaints) {
  Graphics::SetPainter([](Texture& picture) { picture.Pixels[1] = 77; });
  Graphics::CaptureToFile(folder / "Share/shot.png");
  // The capture is asked for first, and the file is read only after a frame has run.
  RunFrames();
  const Bytes file = Files::Read(folder / "Share/shot.png");
  const auto image = Texture::Decode(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Height, Screen::Height());
  // The painter's 77 is 0x4D, the green of the first pixel; the rest is opaque black. The explicit
  // length of 4 keeps the zero bytes, at which the text would otherwise end.
  EXPECT_EQ(image->Pixels.substr(0, 4), Bytes("\0\x4D\0\xFF", 4));

  // Half a file and plain text both give an empty result instead of a picture.
  EXPECT_FALSE(Texture::Decode(file.substr(0, file.size() / 2)));
  EXPECT_FALSE(Texture::Decode("no picture"));
}

}  // namespace
}  // namespace darbi::test
