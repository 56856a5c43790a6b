/*
 * Puts the two frame-rate views and the benchmark into the engine's component registry by name,
 * and queues a script binding for the benchmark alone. Nothing is measured until a view or a
 * benchmark is added to a scene object.
 */
#include "devtools/performance/fps_score.h"
#include "devtools/performance/mission_fps_view.h"
#include "devtools/performance/register.h"
#include "engine/media/render/material.h"
#include "engine/scene/component_classes.h"
#include "engine/script/module.h"

namespace darbi {
namespace {

void BindBenchmark(script::Module& module) {
  // The drawing settings and counters are bound as plain properties, so a script may adjust them
  // without any check here.
  module.Class<FPSScore, Component>("FPSScore")
      .Static("StartTest", &FPSScore::StartTest)
      .Method("SetLuaMethod", &FPSScore::SetLuaMethod)
      .Property("Mesh", &FPSScore::Mesh)
      .Property("material", &FPSScore::material)
      .Property("vector3", &FPSScore::vector3)
      .Property("maxNum", &FPSScore::maxNum)
      .Property("maxFrame", &FPSScore::maxFrame)
      .Property("curFrame", &FPSScore::curFrame)
      .Property("millisecond", &FPSScore::millisecond);
}

}  // namespace

void RegisterPerformanceTools() {
  RegisterComponent<MissionFpsView>("MissionFpsView");
  RegisterComponent<MissionFpsViewNew>("MissionFpsViewNew");
  RegisterComponent<FPSScore>("FPSScore");
  script::AddBinder(BindBenchmark);
}

}  // namespace darbi
