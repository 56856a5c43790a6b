/*
 * Measures how fast the device draws a fixed crowd. `StartTest` adds the component to the stage
 * camera, `OnStart` takes mesh and material from a loaded model, and `WarmUp` then opens the gate
 * that `OnFrame` waits behind. From there each frame adds its time and draws the crowd, until the
 * score goes to the script.
 */
#include "devtools/performance/fps_score.h"

#include "engine/media/render/graphics.h"
#include "engine/media/render/renderer.h"
#include "engine/scene/template.h"
#include "startup/assets/res_mgr.h"

namespace darbi {
namespace {

constexpr const char* kModel = "Character01_Soldier";
constexpr float kWarmUpSeconds = 1;

constexpr int kColumns = 5;
constexpr float kRowStep = -1.2f;
constexpr float kTop = -1.5f;
constexpr float kDepth = 10;
constexpr int kInterfaceLayer = 5;

}  // namespace

void FPSScore::StartTest(script::Function method) {
  SceneObject& camera = Require(SceneObject::FindActive("Stage Camera"), "the scene object \"Stage Camera\"");
  camera.AddComponent<FPSScore>()->SetLuaMethod(std::move(method));
}

void FPSScore::OnStart() {
  millisecond = 0;
  // The model comes first: without it there is nothing to measure, and a score would only flatter the device.
  _obj = Require(ResMgr::Load<Template>(kModel), kModel).Instantiate();
  const SkinnedRenderer& body = Require(_obj->GetComponentInChildren<SkinnedRenderer>(), "the benchmark's mesh");
  Mesh = body.Geometry;
  material = body.SharedMaterial();
  StartRoutine(WarmUp());
}

Routine FPSScore::WarmUp() {
  co_await WaitSeconds(kWarmUpSeconds);
  _start = true;
}

void FPSScore::OnFrame() {
  if (!_start) return;
  millisecond += Time::Delta();
  if (curFrame >= maxFrame) Report();
  ++curFrame;
  DrawCrowd();
}

// With the default 60 frames, the report comes in the 61st measured frame. At 60 frames a second
// that is about 1.0167 seconds, and 1000 / 1.0167 * 45 rounds up to 44263.
void FPSScore::Report() {
  // A failing script is told once, and not again in every frame.
  Guarded([this] { _method.Call(std::ceil(1000 / millisecond * static_cast<float>(maxNum))); });
  DestroyNow(Handle<Component>(this));
}

void FPSScore::OnDestroy() { Destroy(_obj); }

void FPSScore::DrawCrowd() const {
  // Copy 7 falls in row 1 and the third column, so it stands at (3, -2.7, 10).
  const Quat rotation = Math::LookRotation(Math::kUp, vector3);
  for (int i = 0; i < maxNum; ++i) {
    const int row = i / kColumns;
    const Vec3 position{static_cast<float>(i % kColumns + 1), kRowStep * static_cast<float>(row) + kTop, kDepth};
    Graphics::DrawMesh({Mesh, position, rotation, material, kInterfaceLayer});
  }
}

}  // namespace darbi
