/*
 * Offers routines, waits, time, the application's settings and events, and the log to scripts.
 * BindLoop is the entry point and has BindRoutines register what a coroutine can yield. The other
 * tables hold accessors that ask the engine anew whenever a script uses them.
 */
#include "engine/base/log.h"
#include "engine/loop/application.h"
#include "engine/script/bindings/bindings.h"
#include "engine/script/module.h"

namespace darbi::script {
namespace {

void BindRoutines(Module& module) {
  using detail::HeldRoutine;
  // New looks as if it did nothing, but the conversions around it do the work: the argument may be
  // a function or a coroutine, which becomes a Routine on the way in, and the result is wrapped as
  // a HeldRoutine on the way out.
  module.Class<HeldRoutine>("Engine.Routine")
      .Static("New", [](Routine routine) { return routine; })
      .Property("IsDone", [](const HeldRoutine& held) { return held.routine.IsDone(); })
      .Method("Stop", [](const HeldRoutine& held) { held.routine.Stop(); });

  module.Class<Operation>("Engine.Operation")
      .Property("IsDone", &Operation::IsDone)
      .Property("Progress", &Operation::Progress)
      .Property("OnDone", &Operation::OnDone);

  // Wait is named as the base so that the coroutine runner recognises these three by one test for
  // Wait and awaits them alike.
  module.Class<EndOfFrame, Wait>("Engine.EndOfFrame").Constructor<>();
  module.Class<WaitSeconds, Wait>("Engine.WaitSeconds").Constructor<float>();
  module.Class<WaitRealSeconds, Wait>("Engine.WaitRealSeconds").Constructor<float>();
}

}  // namespace

void BindLoop(Module& module) {
  BindRoutines(module);

  // The two clocks are handed over as the bare count of their duration, since a script has no type
  // for a time point.
  module.Statics("Engine.Time")
      .Constant("PhysicsStep", Time::kPhysicsStep)
      .StaticProperty("Now", &Time::Now)
      .StaticProperty("Delta", &Time::Delta)
      .StaticProperty("SmoothDelta", &Time::SmoothDelta)
      .StaticProperty("UnscaledNow", &Time::UnscaledNow)
      .StaticProperty("UnscaledDelta", &Time::UnscaledDelta)
      .StaticProperty("RealNow", &Time::RealNow)
      .StaticProperty("FrameCount", &Time::FrameCount)
      .StaticProperty("Scale", &Time::Scale, &Time::SetScale)
      .StaticProperty("UtcMilliseconds", [] { return Time::UtcClock().time_since_epoch().count(); })
      .StaticProperty("LocalMilliseconds", [] { return Time::LocalClock().time_since_epoch().count(); });

  module.Statics("Engine.Application")
      .StaticProperty("Version", [] { return Application::Settings().appVersion; })
      .StaticProperty("DataFolder", [] { return Application::Settings().dataFolder.string(); })
      .StaticProperty("TargetFrameRate", &Application::TargetFrameRate, &Application::SetTargetFrameRate)
      .StaticProperty("OnPause", &Application::OnPause)
      .StaticProperty("OnQuit", &Application::OnQuit)
      .Static("Quit", &Application::Quit);

  // The lambdas give each of these one fixed signature that takes a single text.
  module.Statics("Engine.Log")
      .Static("Info", [](std::string_view text) { Log::Info(text); })
      .Static("Warning", [](std::string_view text) { Log::Warning(text); })
      .Static("Error", [](std::string_view text) { Log::Error(text); });
}

}  // namespace darbi::script
