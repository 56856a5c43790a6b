#include "engine/tweens/tween.h"

#include <vector>

#include "engine/base/blocks.h"
#include "engine/base/containers.h"
#include "engine/base/global.h"
#include "engine/base/inline_function.h"
#include "engine/loop/application.h"
#include "engine/math/random.h"
#include "engine/scene/scene_object.h"

namespace darbi {

struct Tween::Run {
  /// The part of its owner's pose that it writes.
  enum class Channel { None, Position, Scale };
  /// Takes the eased progress, 0 to 1. It holds what a blend needs (its two ends and the caller's function) inside the
  /// run, so that starting a tween takes no memory from the heap.
  using Step = InlineFunction<void(float), 64>;

  TrackingId owner;
  Channel channel;
  float seconds;
  Step step;
  std::function<void()> onComplete;
  double elapsed = 0;
  Ease ease = Ease::OutQuad;
  TweenGroup group = TweenGroup::World;
  bool ignoresTimeScale = false;
  bool hasEnded = false;

  bool IsRunning() const { return !hasEnded && owner.IsAlive(); }

  void Advance() {
    elapsed += ignoresTimeScale ? Time::UnscaledDelta() : Time::Delta();
    const bool isLast = !(elapsed < seconds);
    step(isLast ? 1 : Eased(ease, static_cast<float>(elapsed / seconds)));
    if (!isLast || !IsRunning()) return;
    hasEnded = true;
    TakeAndCall(onComplete);
  }
};

namespace {

using Run = Tween::Run;

constexpr int kFewestSwings = 2;
constexpr int kMostSwings = 10000;
/// The room that the list of runs has at first: a fight runs a few hundred at once.
constexpr size_t kFewestRuns = 256;

class Runner : public Tracked {
 public:
  Runner() { Application::OnStage(Stage::Tweens).Add(*this, &Runner::Advance); }

  /// Runs come from the blocks kept for reuse, since a fight starts several a frame (two for each hit on a hero), and
  /// their list makes room ahead of need.
  Tween Add(Run run) {
    KeepRoomAhead(_runs, _runs.size() + 1, kFewestRuns);
    return Tween(_runs.emplace_back(std::allocate_shared<Run>(BlockAllocator<Run>(), std::move(run))));
  }

  template <class Test>
  void KillIf(const Test& test) {
    for (const auto& run : _runs) run->hasEnded |= test(*run);
  }

 private:
  void Advance() {
    // Those that a callback starts wait for the next frame.
    for (size_t i = 0, count = _runs.size(); i < count; ++i) {
      Run& run = *_runs[i];
      if (run.IsRunning() && !Guarded([&] { run.Advance(); })) run.hasEnded = true;
    }
    std::erase_if(_runs, [](const auto& run) { return !run->IsRunning(); });
  }

  std::vector<std::shared_ptr<Run>> _runs;
};

template <class Test>
void KillIf(const Test& test) {
  if (Runner* runner = GlobalIfMade<Runner>()) runner->KillIf(test);
}

Tween Start(const Tracked& owner, Run::Channel channel, float seconds, Run::Step step) {
  if (channel != Run::Channel::None) {
    KillIf([&](const Run& run) { return run.owner == owner.Tracking() && run.channel == channel; });
  }
  return Global<Runner>().Add({owner.Tracking(), channel, seconds, std::move(step)});
}

template <class T, class Write>
Tween Blend(const Tracked& owner, Run::Channel channel, T from, T to, float seconds, Write write) {
  return Start(owner, channel, seconds, [from, to, write = std::move(write)](float progress) {
    write(progress == 1 ? to : Math::LerpUnclamped(from, to, progress));
  });
}

/// The offsets that a shake passes through at even intervals; the first and the last are zero.
std::vector<Vec3> DrawSwings(float seconds, const ShakeShape& shape) {
  const int count = Math::Clamp(Truncate(static_cast<float>(shape.vibrato) * seconds), kFewestSwings, kMostSwings);
  const auto stray = [&] { return Random::Range(-shape.randomness, shape.randomness); };
  std::vector<Vec3> swings(count + 1);
  float roll = Random::Range(0.0f, 360.0f);
  for (int i = 1; i < count; ++i) {
    const Vec3 direction = Math::FromEuler(0, stray(), roll) * Math::kRight;
    swings[i] = direction * shape.strength * (1 - static_cast<float>(i - 1) / static_cast<float>(count));
    roll += 180 + stray();
  }
  return swings;
}

}  // namespace

std::shared_ptr<Run> Tween::Running() const {
  std::shared_ptr<Run> run = _run.lock();
  return run && run->IsRunning() ? run : nullptr;
}

Tween Tween::SetEase(Ease ease) const {
  if (const auto run = Running()) run->ease = ease;
  return *this;
}

Tween Tween::IgnoreTimeScale() const {
  if (const auto run = Running()) run->ignoresTimeScale = true;
  return *this;
}

Tween Tween::SetGroup(TweenGroup group) const {
  if (const auto run = Running()) run->group = group;
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  if (const auto run = Running()) run->onComplete = std::move(callback);
  return *this;
}

bool Tween::IsRunning() const { return Running() != nullptr; }

void Tween::Kill() const {
  if (const auto run = Running()) run->hasEnded = true;
}

Tween Tweens::Value(const Tracked& owner, float from, float to, float seconds, std::function<void(float)> step) {
  return Blend(owner, Run::Channel::None, from, to, seconds, std::move(step));
}

Tween Tweens::Colour(const Tracked& owner, Color from, Color to, float seconds, std::function<void(Color)> step) {
  return Blend(owner, Run::Channel::None, from, to, seconds, std::move(step));
}

Tween Tweens::Position(SceneObject& object, Vec3 to, float seconds) {
  return Blend(object, Run::Channel::Position, object.Position(), to, seconds,
               [&object](Vec3 position) { object.SetPosition(position); });
}

Tween Tweens::Scale(SceneObject& object, Vec3 to, float seconds) {
  return Blend(object, Run::Channel::Scale, object.LocalScale(), to, seconds,
               [&object](Vec3 scale) { object.SetLocalScale(scale); });
}

Tween Tweens::ShakeScale(SceneObject& object, float seconds, const ShakeShape& shape) {
  auto step = [&object, rest = object.LocalScale(), swings = DrawSwings(seconds, shape)](float progress) {
    const int last = CountOf(swings) - 1;
    const float place = progress * static_cast<float>(last);
    const int from = Truncate(place);
    object.SetLocalScale(rest + Math::Lerp(swings[from], swings[std::min(from + 1, last)], place - from));
  };
  return Start(object, Run::Channel::Scale, seconds, std::move(step)).SetEase(Ease::Linear);
}

void Tweens::KillOwnedBy(const Tracked& owner) {
  KillIf([&](const Run& run) { return run.owner == owner.Tracking(); });
}

void Tweens::KillGroup(TweenGroup group) {
  KillIf([&](const Run& run) { return run.group == group; });
}

}  // namespace darbi
