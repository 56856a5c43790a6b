// The bosses behind the boss bar, and killing sprees.
#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "engine/base/log.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/drops.h"
#include "foundation/config/records/dungeons.h"
#include "projectiles/props/prop.h"
#include "services/player/player_data.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/control/leader.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi {
namespace {

/// A longer pause between two kills ends a spree.
constexpr float kSpreeWindowSeconds = 3.5f;
// Only the height is fixed; the drop's x and z come from the leader's hero.
constexpr float kSpreeDropHeight = 0.2f;

// The first value of a row is the kill count that earns it, and the values after it are drop ids.
int KillCountOf(const std::vector<int>& spreeRow) { return At(spreeRow, 0, "a row of KillingSpreeItem"); }

// A missing DropConfig row and a failed spawn end the same way: the id is logged and the row's
// other drops still follow.
void DropSpreeReward(int dropId) {
  const auto drop = ConfigDataMgr::GetConfigData<DropConfig>(dropId);
  const Handle<Prop> prop = drop ? SpawnMgr::Instance()->SpawnProp(drop) : nullptr;
  if (!prop) return Log::Error("连杀奖励配置错误 ： {}", dropId);
  prop->SetRandomDropGroupId(0);
  prop->DropRandomId = -1;
  const Vec3 hero = Leader::Instance()->CurHero->Position();
  prop->Object().SetPosition({hero.x, kSpreeDropHeight, hero.z});
  prop->AddEffect();
}

}  // namespace

// The boss that enters an empty list decides which group the bar stands for. Later bosses join the
// list without changing that.
void ArenaMgr::AddBoss(Monster& monster) {
  if (Boss.empty()) FirstBossGroupType = monster.BossGroupId;
  Boss.push_back(monster);
  FightViewCtrl::Instance()->UpdateBossBlood(monster);
}

// The shown group changes only when its last member is gone. With bosses of groups 1, 1 and 2,
// removing one of group 1 keeps 1, and removing the other moves on to 2. An emptied list keeps the
// old group until AddBoss replaces it.
void ArenaMgr::RemoveBoss(Monster& monster) {
  RemoveFirst(Boss, Handle(monster));
  const auto isShown = [this](Handle<Monster> boss) { return boss->BossGroupId == FirstBossGroupType; };
  if (!Boss.empty() && std::ranges::none_of(Boss, isShown)) FirstBossGroupType = Boss.front()->BossGroupId;
}

// The totals are summed afresh on each call, over the shown group alone; bosses of other groups
// wait in the list uncounted.
void ArenaMgr::ResetBossHp() {
  CurBossHp = MaxBossHp = CurBossShieldHp = 0;
  for (const Handle<Monster> boss : Boss) {
    if (boss->BossGroupId != FirstBossGroupType) continue;
    CurBossHp += boss->Hp();
    MaxBossHp += boss->MaxHp();
    CurBossShieldHp += boss->ShieldHp();
  }
}

// Null without an arena or outside a world boss chapter, so callers must check it.
ArenaMgr::BossHurts* ArenaMgr::GetWorldBossHurt() {
  const bool applies = Instance() && SceneMgr::inst().ChapterType() == PlayerData::DungeonType::WorldBoss;
  return applies ? &Instance()->bossHurtDic : nullptr;
}

double ArenaMgr::GetWorldBossHurtNum() {
  double sum = 0;
  if (const BossHurts* hurts = GetWorldBossHurt()) {
    for (const auto& [level, hurt] : *hurts) sum += static_cast<double>(hurt);
  }
  return sum;
}

void ArenaMgr::InintKillingSpreeData() { _killingSpreeConfig = SceneMgr::inst().Dungeon().KillingSpreeItem; }

void ArenaMgr::KillingSpreeHandle() {
  if (_killingSpreeConfig.empty()) return;
  _killingStartTime = Time::Now();
  ++_killingCount;
  // The last row is taken as the highest, so the rows must ascend by kill count. Beyond it the
  // counter still grows, but no reward is looked up.
  if (_killingCount <= KillCountOf(_killingSpreeConfig.back())) {
    const auto row = std::ranges::find(_killingSpreeConfig, _killingCount, KillCountOf);
    if (row != _killingSpreeConfig.end()) {
      ++_killingLv;
      // Drop ids end at the first zero or at the row's end: {10, 501, 502, 0} drops 501 and 502 at
      // the tenth kill.
      std::for_each(row->begin() + 1, std::find(row->begin() + 1, row->end(), 0), DropSpreeReward);
    }
  }
  FightViewCtrl::Instance()->UpdateKillSpeedView(true, _killingLv, _killingCount);
}

// A gap of exactly 3.5 seconds still continues the spree.
void ArenaMgr::KillingSpreeLoop() {
  if (_killingSpreeConfig.empty() || !(Time::Now() - _killingStartTime > kSpreeWindowSeconds)) return;
  _killingLv = 0;
  _killingCount = 0;
  FightViewCtrl::Instance()->UpdateKillSpeedView(false, 0, 0);
}

}  // namespace darbi
