/*
 * Shares one arena handle and one hold test among all callers, and sets the time scale to 0 or 1
 * only while that arena exists.
 */
#include "services/running_fight.h"

#include "engine/base/global.h"
#include "services/game_setting.h"

namespace darbi::RunningFight {
namespace {

struct State {
  Handle<const Tracked> arena;
  std::function<bool()> isHeld;
};

}  // namespace

void Begin(const Tracked& arena) { Global<State>().arena = arena; }

void HoldWhile(std::function<bool()> isHeld) { Global<State>().isHeld = std::move(isHeld); }

bool Exists() { return static_cast<bool>(Global<State>().arena); }

void Freeze() {
  if (Exists()) GameSetting::SetTimeScale(0);
}

void Thaw() {
  // Without a test nothing is held; calling an empty std::function would throw.
  const std::function<bool()>& isHeld = Global<State>().isHeld;
  if (Exists() && !(isHeld && isHeld())) GameSetting::SetTimeScale(1);
}

}  // namespace darbi::RunningFight
