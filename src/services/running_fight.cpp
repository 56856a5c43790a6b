#include "services/running_fight.h"

#include "engine/base/global.h"
#include "services/game_setting.h"

namespace darbi::RunningFight {
namespace {

struct State {
  Handle<const Tracked> arena;
};

}  // namespace

void Begin(const Tracked& arena) { Global<State>().arena = arena; }

bool Exists() { return static_cast<bool>(Global<State>().arena); }

void Freeze() {
  if (Exists()) GameSetting::SetTimeScale(0);
}

void Thaw() {
  if (Exists()) GameSetting::SetTimeScale(1);
}

}  // namespace darbi::RunningFight
