/*
 * Builds the engine's global services, drives them through frames in a fixed order and takes them
 * down again. The application's settings, events and flags live in one global record, which
 * `Application` exposes to the game and `Engine` reads. The host creates an `Engine`, then calls
 * `Run` or repeated `Frame`s; a request to quit only sets a flag that `Run` checks between frames.
 */
#include "engine/engine.h"

#include <array>
#include <random>
#include <thread>

#include "engine/base/global.h"
#include "engine/base/scope_exit.h"
#include "engine/bundles/package.h"
#include "engine/device/web_page.h"
#include "engine/loop/frame_clock.h"
#include "engine/loop/scheduler.h"
#include "engine/math/random.h"
#include "engine/media/media.h"
#include "engine/navigation/nav_surface.h"
#include "engine/scene/world.h"
#include "engine/widgets/root.h"

namespace darbi {
namespace {

constexpr int kDefaultFrameRate = 60;

struct ApplicationState {
  EngineSettings settings;
  // Indexed by the stage's number, so a stage numbered after `FrameEnd` would have no slot.
  std::array<Event<>, static_cast<size_t>(Stage::FrameEnd) + 1> stages;
  Event<bool> onPause;
  Event<> onQuit;
  int targetFrameRate = kDefaultFrameRate;
  bool runInBackground = true;
  bool isRunning = false;
  bool isQuitRequested = false;
};

ApplicationState& State() { return Global<ApplicationState>(); }

void RunStages(std::initializer_list<Stage> stages) {
  for (const Stage stage : stages) Application::OnStage(stage).RaiseGuarded();
}

void StartClock(const EngineSettings& settings) {
  Global<FrameClock>().isVirtual = settings.virtualClock;
  if (settings.clockStart) {
    Time::SetClock(*settings.clockStart);
  } else if (settings.virtualClock) {
    const ClockTime utc = Time::UtcClock();
    // The two clocks are read a moment apart, so their difference is rounded to whole minutes: 120
    // minutes and 3 milliseconds becomes an offset of 120.
    Time::SetClock(utc, std::chrono::round<std::chrono::minutes>(Time::LocalClock() - utc));
  }
}

}  // namespace

const EngineSettings& Application::Settings() { return State().settings; }
Event<>& Application::OnStage(Stage stage) { return State().stages[static_cast<size_t>(stage)]; }
Event<bool>& Application::OnPause() { return State().onPause; }
Event<>& Application::OnQuit() { return State().onQuit; }
void Application::Quit() { State().isQuitRequested = true; }
bool Application::IsQuitRequested() { return State().isQuitRequested; }
int Application::TargetFrameRate() { return State().targetFrameRate; }
void Application::SetTargetFrameRate(int rate) { State().targetFrameRate = rate > 0 ? rate : kDefaultFrameRate; }

bool Application::RunInBackground() { return State().runInBackground; }
void Application::SetRunInBackground(bool run) { State().runInBackground = run; }

// The world hears first, so values that its objects store in their pause hooks are there when the
// key-value store saves on `OnPause`.
void Application::NotifyPause(bool paused) {
  Global<World>().NotifyPause(paused);
  OnPause().RaiseGuarded(paused);
}

Engine::Engine(EngineSettings settings) {
  if (State().isRunning) Fail("an engine is already running");
  // Code that ran without an engine may have left globals behind.
  TearDownGlobals();
  ResetFailureCount();

  // Set only after the teardown, which drops the earlier record; this call makes a new one.
  State().isRunning = true;
  StartClock(settings);
  if (settings.seed) {
    Random::FixSeed(*settings.seed);
  } else {
    Random::Seed(static_cast<int>(std::random_device()()));
  }
  // Moved last, since the clock and the seed above still read from `settings`.
  State().settings = std::move(settings);
  // Made first, so that they outlast every other global.
  Global<Scheduler>();
  Global<World>();
  RegisterNavigationComponents();
  RegisterDeviceComponents();
  gui::RegisterWidgets();
  Package::OfferBuiltInScenes();
  RegisterMedia();
}

// Each step goes on from what the one before it left, even when memory ran out in it.
Engine::~Engine() {
  // Hooks that run during the shutdown see that quitting is under way, even if nobody had asked
  // for it.
  Application::Quit();
  Guarded([] { Global<World>().NotifyQuit(); });
  Application::OnQuit().RaiseGuarded();
  Guarded([] { Global<World>().DestroyEverything(); });
  Guarded([] { Global<World>().ReleaseDestroyed(); });
  TearDownGlobals();
}

void Engine::Frame() {
  if (_isInFrame) Fail("a frame cannot be run from inside a frame");
  _isInFrame = true;
  // Clears the flag also when a step raises, or every later frame would be refused.
  const ScopeExit leave([this] { _isInFrame = false; });

  FrameClock& clock = Global<FrameClock>();
  World& world = Global<World>();
  Scheduler& scheduler = Global<Scheduler>();

  // Time moves on first, so the rest of the frame works with the new time.
  clock.Advance(WaitForFrame());
  RunStages({Stage::Input, Stage::Network, Stage::Messages, Stage::Loading});
  while (clock.TakePhysicsStep()) world.Dispatch(FrameHook::PhysicsStep);
  world.Dispatch(FrameHook::Frame);
  scheduler.FireTimedCalls();
  scheduler.ResumeRoutines();
  RunStages({Stage::Navigation, Stage::Animation, Stage::Tweens});
  // Comes after navigation, animation and tweens, so these hooks see what those stages did, and
  // before the widgets' stage.
  world.Dispatch(FrameHook::AfterFrame);
  RunStages({Stage::Widgets, Stage::Audio});
  world.Dispatch(FrameHook::BeforeRender);
  RunStages({Stage::Render});
  scheduler.ResumeRoutinesAtEndOfFrame();
  // Doomed objects last through rendering and the end-of-frame routines. Their release waits until
  // the `FrameEnd` stage is over.
  world.DestroyDoomed();
  RunStages({Stage::FrameEnd});
  world.ReleaseDestroyed();
}

void Engine::Run() {
  while (!Application::IsQuitRequested()) Frame();
}

void Engine::SetPaused(bool paused) { Application::NotifyPause(paused); }

void Engine::SetFocus(bool focused) { Global<World>().NotifyFocus(focused); }

float Engine::WaitForFrame() {
  const FrameClock& clock = Global<FrameClock>();
  if (clock.isVirtual) return State().settings.virtualFrameSeconds;
  // At 60 frames a second, a frame at 10.000 makes the next due at about 10.017. If it is already
  // 10.020, the sleep is negative and returns at once, and the step is 0.020.
  const double due = clock.unscaledNow + 1.0 / State().targetFrameRate;
  std::this_thread::sleep_for(std::chrono::duration<double>(due - clock.RealNow()));
  // Read again after sleeping, because a sleep may last longer than asked.
  return static_cast<float>(clock.RealNow() - clock.unscaledNow);
}

}  // namespace darbi
