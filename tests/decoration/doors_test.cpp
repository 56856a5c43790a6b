/*
 * Puts a camera with the door script at the centre of a small street and works it by turning the
 * camera and injecting presses of E. The fixture's helpers run frames after each change, so a test
 * can read the outcome at once from animator flags, overlay draws, materials and lights. The first
 * test covers the door and the crosshair, the second the gate with its signal and lamp.
 */
#include "decoration/doors.h"

#include "decoration/decoration.h"
#include "engine/device/input.h"
#include "tests/support/engine_test.h"
#include "tests/support/scene_data.h"

namespace darbi::test {
namespace {

class DoorsTest : public EngineTest {
 protected:
  DoorsTest() {
    RegisterDecoration();
    // The viewer's yaw picks the target: 0 the door, 90 the gate, -90 the wall, which has a
    // collider but no door script. The lamp's light starts disabled, so finding it enabled proves
    // a flash.
    street = Instantiate(R"({"name": "Street", "children": [
        {"name": "Viewer", "components": [{"class": "Camera"}, {"class": "WH_Doors", "fields": {
            "crosshair_Default": {"Width": 5, "Height": 9}, "crosshair_Yellow": {"Width": 2}}}]},
        {"name": "Door", "position": [0, 0, 3],
         "components": [{"class": "BoxCollider"}, {"class": "Door_ID"}, {"class": "Animator"}]},
        {"name": "Wall", "position": [-2, 0, 0], "components": [{"class": "BoxCollider"}]},
        {"name": "Gate", "position": [2, 0, 0], "components": [
            {"class": "BoxCollider"}, {"class": "MeshRenderer"}, {"class": "Animator"},
            {"class": "Traffic", "fields": {"open": {"Width": 3}, "closed": {"Width": 4},
                "trafficLight": "Signal", "orangeLight": "Lamp", "garageDoor": "."}}],
         "children": [
            {"name": "Signal", "components": [{"class": "MeshRenderer"}, {"class": "Light"}]},
            {"name": "Lamp", "components": [{"class": "MeshRenderer"}, {"class": "Light", "enabled": false}]}]}]})");
  }

  template <class T>
  T& Get(std::string_view path) {
    return *street->Find(path)->GetComponent<T>();
  }

  void Face(float yaw) {
    street->Find("Viewer")->SetEulerAngles({0, yaw, 0});
    RunFrames();
  }

  // The key stays down for four frames. A flip in each of them would end where it began, so the
  // tests notice if holding the key counts as more than one press.
  void PressE() {
    Input::InjectKey(KeyCode::E, true);
    RunFrames(4);
    Input::InjectKey(KeyCode::E, false);
    RunFrames();
  }

  static bool IsCrosshairYellow() { return Graphics::OverlayDraws().at(0).image->Width == 2; }

  Handle<SceneObject> street;
};

TEST_F(DoorsTest, DoorInReachTurnsTheCrosshairYellowAndFlipsOncePerPress) {
  PressE();
  EXPECT_TRUE(Get<Animator>("Door").GetBool("open"));
  EXPECT_TRUE(IsCrosshairYellow());
  EXPECT_EQ(Graphics::OverlayDraws().at(0).corner, Vec2(373, 663));
  // The yellow picture is drawn at the default picture's 5 by 9, not at its own width of 2.
  EXPECT_EQ(Graphics::OverlayDraws().at(0).size, Vec2(5, 9));
  PressE();
  EXPECT_FALSE(Get<Animator>("Door").GetBool("open"));

  Face(-90);
  EXPECT_FALSE(IsCrosshairYellow());
  Face(0);
  street->Find("Door")->SetPosition({0, 0, 4});
  PressE();
  EXPECT_FALSE(IsCrosshairYellow());
  EXPECT_FALSE(Get<Animator>("Door").GetBool("open"));

  Get<WH_Doors>("Viewer").showCrosshair = false;
  RunFrames();
  EXPECT_TRUE(Graphics::OverlayDraws().empty());
}

TEST_F(DoorsTest, GateSwitchesItsSignalAndTheEarlierFlashEndsTheLamp) {
  const auto glow = [&](std::string_view path) { return Get<Renderer>(path).SharedMaterial(); };
  Face(90);
  PressE();
  EXPECT_TRUE(Get<Animator>("Gate").GetBool("open"));
  EXPECT_EQ(glow("Gate")->GetTexture("_EmissionMap")->Width, 3);
  EXPECT_EQ(Get<Light>("Gate/Signal").Tint, (Color{1, 0, 0, 1}));
  EXPECT_NEAR(glow("Gate/Lamp")->GetColor("_EmissionColor").r, 2.6987f, 0.001f);

  RunSeconds(2);
  PressE();
  EXPECT_EQ(glow("Gate/Signal")->GetTexture("_EmissionMap")->Width, 4);
  EXPECT_EQ(Get<Light>("Gate/Signal").Tint, (Color{0, 1, 0, 1}));
  EXPECT_NEAR(Get<Renderer>("Gate/Signal").Emission.r, 2.3184f, 0.001f);
  EXPECT_TRUE(Get<Light>("Gate/Lamp").IsEnabled());

  // About three seconds have now passed since the first press but only one since the second, so it
  // is the first flash that puts the lamp out.
  RunSeconds(1);
  EXPECT_FALSE(Get<Light>("Gate/Lamp").IsEnabled());
  EXPECT_NEAR(Get<Renderer>("Gate/Lamp").Emission.r, 2.6987f * 0.001292f, 1e-5f);
}

}  // namespace
}  // namespace darbi::test
