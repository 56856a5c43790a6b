/*
 * Runs timed steps on widgets. Playing shows the start and enters the transition in a global list,
 * which `AdvanceAll` moves on and then clears of those that have ended. Reaching the end,
 * completing and stopping share one path, which shows the final state.
 */
#include "engine/widgets/tree/transition.h"

#include "engine/base/global.h"
#include "engine/loop/time.h"
#include "engine/widgets/packages/description.h"

namespace darbi::gui {
namespace {

struct Playing {
  std::vector<Handle<Transition>> transitions;
};

void ShowStep(Widget& target, const StepDescription& step, float time) {
  // A step of 0 seconds takes the first branch, so nothing is divided by zero.
  const float t = time >= step.at + step.seconds ? 1 : Eased(step.ease, (time - step.at) / step.seconds);
  // The pair holds a start and an end value, not a point. At 1 the end value is used as it is,
  // free of rounding.
  const auto between = [t](Vec2 ends) { return t == 1 ? ends.y : Math::LerpUnclamped(ends.x, ends.y, t); };
  if (step.x) target.SetX(between(*step.x));
  if (step.y) target.SetY(between(*step.y));
  if (step.scale) target.Scale = Vec2(between(*step.scale));
  if (step.rotation) target.Rotation = between(*step.rotation);
  if (step.alpha) target.Alpha = between(*step.alpha);
  if (step.visible) target.SetVisible(*step.visible);
}

}  // namespace

Transition::Transition(std::string name, std::vector<Step> steps) : _name(std::move(name)), _steps(std::move(steps)) {
  // When steps overlap on the same property, the one that starts later writes last and wins; equal
  // starts keep their given order.
  std::ranges::stable_sort(_steps, {}, [](const Step& step) { return step.description->at; });
  for (const Step& step : _steps) _length = std::max(_length, step.description->at + step.description->seconds);
}

void Transition::Play() { Play(*this, nullptr); }

void Transition::Play(const Tracked& owner, std::function<void()> onComplete) {
  _onComplete = std::move(onComplete);
  _completionOwner = owner.Tracking();
  _isPlaying = true;
  if (!std::exchange(_isListed, true)) Global<Playing>().transitions.push_back(this);
  // Before any start, so that a step at 0 lasting 0 seconds counts as not yet ended and is shown.
  _time = -1;
  ShowAt(0);
}

void Transition::Stop() {
  _onComplete = nullptr;
  Complete();
}

void Transition::Complete() {
  if (!std::exchange(_isPlaying, false)) return;
  // The completion and its owner are taken out first, since the call may play this transition
  // again or dispose its panel. No member is touched after it.
  const auto onComplete = std::exchange(_onComplete, nullptr);
  const TrackingId owner = _completionOwner;
  ShowAt(_length);
  if (onComplete && owner.IsAlive()) onComplete();
}

void Transition::AdvanceAll() {
  std::vector<Handle<Transition>>& playing = Global<Playing>().transitions;
  for (const Handle<Transition> each : Snapshot(playing)) {
    if (!each || !each->_isPlaying) continue;
    const float time = each->_time + Time::UnscaledDelta();
    Guarded([&] { time >= each->_length ? each->Complete() : each->ShowAt(time); });
  }
  std::erase_if(playing, [](Handle<Transition> each) {
    // A transition that its own completion has restarted is playing again, so it stays listed and
    // is not entered twice.
    if (each) each->_isListed = each->_isPlaying;
    return !each || !each->_isListed;
  });
}

void Transition::ShowAt(float time) {
  const float before = std::exchange(_time, time);
  for (const Step& step : _steps) {
    const StepDescription& description = *step.description;
    // A step that had ended before leaves its target to others.
    const bool isDue = description.at <= time && description.at + description.seconds > before;
    if (isDue && step.target) ShowStep(*step.target, description, time);
  }
}

}  // namespace darbi::gui
