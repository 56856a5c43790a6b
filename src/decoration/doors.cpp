/*
 * Lets a viewer work doors and garage gates by looking at them. WH_Doors casts a ray from the
 * middle of the view each frame, keeps whether it met something usable for the crosshair, and on a
 * key press flips a door's animator flag or calls the gate. The gate changes its textures, light
 * and animator at once, and leaves the lamp to a routine that ends three seconds later.
 */
#include "decoration/doors.h"

#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/media/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace darbi {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};

// Strengths of a glow, in linear light.
constexpr float kSignalGlow = 7;
constexpr float kLampGlow = 10;
constexpr float kLampDimming = 0.0001f;

constexpr float kLampSeconds = 3;
constexpr char kOpenFlag[] = "open";

/// The sRGB transfer curve.
float LinearToGamma(float value) {
  return value <= 0.0031308f ? 12.92f * value : 1.055f * std::pow(value, 1 / 2.4f) - 0.055f;
}

Color Glowing(Color color, float strength) {
  // A strength of 7 gives a factor of about 2.32, so full red becomes 2.32. Alpha is scaled too.
  const float factor = LinearToGamma(strength);
  return {color.r * factor, color.g * factor, color.b * factor, color.a * factor};
}

}  // namespace

void Traffic::OnStart() {
  const SceneObject& signal = Require(trafficLight, "the gate's trafficLight");
  const SceneObject& lamp = Require(orangeLight, "the gate's orangeLight");
  _pointLight = signal.GetComponentInChildren<Light>();
  _interiorUnit = Object().GetComponent<Renderer>();
  _exteriorUnit = signal.GetComponent<Renderer>();
  _orangeLamp = lamp.GetComponent<Renderer>();
  _spotLight = lamp.GetComponentInChildren<Light>();
}

void Traffic::ToggleGarageGates() {
  // Flipped first, because the texture, the light and the animator below all follow the new state.
  isOpen = !isOpen;
  StartRoutine(FlashOrangeLamp());
  for (const Handle<Renderer>& unit : {_interiorUnit, _exteriorUnit}) {
    Require(unit, "a renderer of the traffic light")
        .OwnMaterial()
        ->SetTexture("_EmissionMap", (isOpen ? open : closed).Get());
    // Red either way; only the point light changes its colour.
    unit->Emission = Glowing(kRed, kSignalGlow);
  }
  Require(_pointLight, "the traffic light's light").Tint = isOpen ? kRed : kGreen;
  Require(garageDoor, "the gate's garageDoor").SetBool(kOpenFlag, isOpen);
}

/// A second toggle does not stop it, so the earlier run's end cuts the later one short.
Routine Traffic::FlashOrangeLamp() {
  Require(_spotLight, "the orange lamp's light").SetEnabled(true);
  const Color glow = Glowing(kYellow, kLampGlow);
  SetOrangeGlow(glow);
  co_await WaitSeconds(kLampSeconds);
  // Dims the glow that is already scaled: 2.70 times 0.0013 leaves about 0.0035 of the red.
  SetOrangeGlow(Glowing(glow, kLampDimming));
  _spotLight->SetEnabled(false);
}

void Traffic::SetOrangeGlow(Color glow) {
  Require(_orangeLamp, "the orange lamp's renderer").OwnMaterial()->SetColor("_EmissionColor", glow);
  _orangeLamp->Emission = glow;
}

void WH_Doors::OnStart() {
  const auto cameras = FindActiveComponents<Camera>();
  if (cameras.empty()) Fail("the viewer \"{}\" finds no camera in the scene", Object().Name);
  _camera = cameras.front();
}

void WH_Doors::OnFrame() {
  // Cleared first, so that each early return below leaves the default crosshair showing.
  _isInRange = false;
  if (!_camera) return;
  const auto hit = Physics::Raycast(_camera->ViewportRay({0.5f, 0.5f}), interactionDistance);
  if (!hit) return;

  // The marker must be on the collider's own object, as parents are not searched.
  const SceneObject& object = hit->collider->Object();
  const bool isDoor = static_cast<bool>(object.GetComponent<Door_ID>());
  const Handle<Traffic> gate = object.GetComponent<Traffic>();
  _isInRange = isDoor || gate;
  if (!Input::WasKeyPressed(KeyCode::E)) return;
  // An object that is both door and gate is treated as a door.
  if (isDoor) {
    Animator& door = Require(object.GetComponent<Animator>(), "the door's animator");
    // The animator's flag is the door's only state here, unlike a gate, which keeps its own.
    door.SetBool(kOpenFlag, !door.GetBool(kOpenFlag));
  } else if (gate) {
    gate->ToggleGarageGates();
  }
}

void WH_Doors::OnDrawOverlay() {
  if (!showCrosshair || !crosshair_Default) return;
  const int width = crosshair_Default->Width;
  const int height = crosshair_Default->Height;
  // The default image sets size and place for both: 32 pixels wide on a screen of 1920, it starts
  // at 960 - 16 = 944.
  Graphics::DrawOverlay({.corner = {Screen::Width() / 2 - width / 2, Screen::Height() / 2 - height / 2},
                         .size = {width, height},
                         .image = (_isInRange ? crosshair_Yellow : crosshair_Default).Get()});
}

}  // namespace darbi
