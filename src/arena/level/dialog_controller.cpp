/*
 * Ticks a dialogue tree each frame until it is stopped, and answers the calls the tree makes:
 * weighted random branches, distance and presence checks, and speech bubbles. For a random branch
 * the tree first fills the pool, then draws once, then asks which code came up. The stop flag and
 * the current controller are global, so they are shared beyond one object.
 */
#include "arena/level/dialog_controller.h"

#include "arena/arena_mgr.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/math/random.h"
#include "foundation/toolkits/positions.h"
#include "services/player/game_data.h"
#include "units/control/leader.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi {
namespace {

enum SpeakerType { MonsterSpeaker = 1, HeroSpeaker = 2 };

struct DialogStatics {
  bool endBT = false;
};

Handle<Battler> FindMonster(int monsterId) {
  for (const Handle<Monster> monster : ArenaMgr::Instance()->Monsters) {
    if (monster->ID == monsterId) return monster;
  }
  return nullptr;
}

/// The pet and the vehicle count; a summon does not.
Handle<Battler> FindHero(int heroId) {
  const auto* friends = ArenaMgr::Instance()->Friends.Find(GameData::MasterHeroGroupId);
  if (!friends) return nullptr;
  for (const Handle<Battler> unit : *friends) {
    if (unit->IsHero() && unit->ID == heroId) return unit;
  }
  return nullptr;
}

}  // namespace

Handle<DialogController> DialogController::Instance() { return Global<Handle<DialogController>>(); }

bool& DialogController::StopBT() { return Global<DialogStatics>().endBT; }

void DialogController::OnCreate() { Global<Handle<DialogController>>() = this; }

void DialogController::OnFrame() {
  // A stopped tree cannot wake itself, since its calls come from this tick; something outside has
  // to clear the flag.
  if (!StopBT()) TickTree();
}

bool DialogController::InitBT(const std::string& btree) {
  if (btree.empty()) return false;
  StopBT() = false;
  return SetCurrentTree(btree);
}

void DialogController::SetRondomPool(int code, int weight) {
  // The pool is kept between draws, so a code set again is reported here.
  if (!_rondomPool.TryAdd(code, weight)) Log::Error("对话行为树设置了重复随机号");
}

void DialogController::StartRondom() {
  int total = 0;
  for (const auto& [code, weight] : _rondomPool) total = WrappingAdd(total, weight);
  const int draw = Random::Range(0, total);

  int start = 0;
  for (const auto& [code, weight] : _rondomPool) {
    const int end = WrappingAdd(start, weight);
    // Inclusive at both ends on purpose, like the other weighted picks.
    if (start <= draw && draw <= end) {
      // With weights 20 for code 5 and 30 for code 6, a draw of 20 takes code 5 and a draw of 21
      // takes code 6. An empty pool leaves the previous code standing.
      _curRondomCode = code;
      return;
    }
    start = end;
  }
}

float DialogController::GetDistance(int monsterId) const {
  float distance = 0;
  for (const Handle<Monster> monster : ArenaMgr::Instance()->Monsters) {
    if (monster->ID != monsterId) continue;
    // No break, so a later match overwrites an earlier one. The leader is read only for a match.
    distance = ToolKits::GetDistanceWithoutY(Leader::Instance()->CurHero->Position(), monster->Position());
  }
  return distance;
}

bool DialogController::HaveHero(int heroId) const { return !!FindHero(heroId); }

void DialogController::ShowChat(int type, float yOff, const std::string& data, float showTime, int eType, int eId,
                                float xOff, float zOff) {
  const Handle<Battler> speaker = eType == HeroSpeaker      ? FindHero(eId)
                                  : eType == MonsterSpeaker ? FindMonster(eId)
                                                            : nullptr;
  const std::vector<std::string> parts = Text::Split(data, "|");
  const std::optional<int> showId = parts.size() < 2 ? std::nullopt : Text::ParseInt(parts[0]);
  // "12|smile" gives text id 12 and the face "smile", while "12" alone raises. This is checked
  // before the speaker, whose absence is only logged.
  if (!showId) Fail("ShowChat: \"{}\" is not \"text id|face\"", data);
  if (!speaker) return Log::Error("Battler id not exist：{}", eId);
  speaker->ShowChat(type, yOff, *showId, showTime, xOff, zOff, parts[1]);
}

}  // namespace darbi
