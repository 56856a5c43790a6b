/*
 * Puts a vehicle on the field in place of the player's heroes and brings them back when it dies.
 * SetUp hides the squad and gives the vehicle its buffs, and SetBornPos starts an entry during
 * which the arena stands still. The entry owns the saved animation speeds and passes them to both
 * the freeze and the release, so the two calls must share one map. RunDeath returns the squad
 * before the vehicle's own death runs.
 */
#include "units/tank.h"

#include "arena/arena_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "engine/base/scope_exit.h"
#include "engine/media/animation/animator.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/heroes.h"
#include "foundation/config/records/skills.h"
#include "projectiles/audio/audio_mgr.h"
#include "services/player/game_data.h"
#include "services/player/player.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/control/battler_ctrl.h"

namespace darbi {
namespace {

/// It faces the player throughout its entry.
constexpr float kEntryYaw = 180;
constexpr int kRightBanner = 2;

void ShowMechaPanel(bool show) {
  if (const auto view = FightViewCtrl::Instance()) view->RefreshMechaPanel(show);
}

}  // namespace

void Tank::SetUp(const Source& source) {
  // Comes before the base set-up, so the living heroes it walks through are the squad as it was
  // without the vehicle being set up.
  HideTeamHero();
  Hero::SetUp(source);
  TakeCarriedBuffs();
  const auto view = FightViewCtrl::Instance();
  if (const auto& banner = Row().GundaAnimation; view && !banner.empty()) {
    view->ShowKV(kRightBanner, banner[0], At(banner, 1, "a vehicle's GundaAnimation"));
  }
  TellScripts(ScriptKind::Tank, ScriptState::Arrived);
}

// RefreshTeamBuff does nothing for a vehicle, so the group's buffs are sifted here: only those
// aimed at its hero type or id are taken. An IdHero buff with parameters {5, 9} reaches HeroId 9,
// but not HeroId 7.
void Tank::TakeCarriedBuffs() {
  const PlayerData& player = Player::Inst().Data;
  if (player.FightTankData) {
    for (const auto& [buffId, carried] : Snapshot(player.FightTankData->BuffData)) AddOwnBuff(buffId);
  }
  for (const auto& [buffId, carried] : player.HeroBuffs.GetOr(GameData::MasterHeroGroupId)) {
    const auto row = ConfigDataMgr::GetConfigData<BuffConfig>(buffId);
    if (!row) continue;
    const auto scope = static_cast<TeamBuffType>(row->TeamBuffType);
    if ((scope == TeamBuffType::TypeHero && Contains(row->TeamBuffParams, int{HeroType})) ||
        (scope == TeamBuffType::IdHero && Contains(row->TeamBuffParams, HeroId))) {
      AddOwnBuff(buffId);
    }
  }
}

// The squad

void Tank::HideTeamHero() {
  for (const Handle<Hero> hero : Snapshot(ArenaMgr::Instance()->LivingHeros(GameData::MasterHeroGroupId))) {
    hero->ShowModel(false);
    BuffMgr::OnClearBuff(*hero);
    hero->MyCtrl->roleStateCtrl->SetState(RoleStateEnum::NoPick);
    hero->MyCtrl->roleStateCtrl->SetState(RoleStateEnum::Invincible);
  }
  // The flag follows the heroes, not the vehicle: false while they are hidden, true once they are
  // back.
  ShowMechaPanel(false);
}

void Tank::ShowTeamHero() {
  for (const Handle<Hero> hero : Snapshot(ArenaMgr::Instance()->LivingHeros(GameData::MasterHeroGroupId))) {
    hero->MyCtrl->roleStateCtrl->RemoveState(RoleStateEnum::NoPick);
    hero->MyCtrl->roleStateCtrl->RemoveState(RoleStateEnum::Invincible);
    // The heroes are moved before their models show, so they never appear where they were hidden.
    hero->SetPosition(Position());
    hero->ShowModel(true);
    hero->RefreshTeamBuff();
    hero->RefreshOneBuff();
  }
  ShowMechaPanel(true);
}

// The entry

void Tank::SetBornPos(Vec3 position) {
  Hero::SetBornPos(position);
  if (!Row().Birth.empty()) {
    StartRoutine(Enter(PlayBirth(Row().Birth, "HeroConfig", Row().ID, "the whole fight stands still")));
  }
}

Routine Tank::Enter(float duration) {
  MyCtrl->roleStateCtrl->SetState(RoleStateEnum::NoPick);
  MyCtrl->roleStateCtrl->SetState(RoleStateEnum::ForbidMove);
  // Declared before the release guard, which refers to it and so has to be destroyed first.
  SavedSpeeds speeds;
  // Also when the entry is cut short, or the fight would stay frozen for good.
  const ScopeExit release([&speeds, controller = MyCtrl, canBePicked = Row().CanBeSelect != 0] {
    if (controller) {
      // A vehicle whose row has CanBeSelect at 0 keeps NoPick after its entry.
      if (canBePicked) controller->roleStateCtrl->RemoveState(RoleStateEnum::NoPick);
      controller->roleStateCtrl->RemoveState(RoleStateEnum::ForbidMove);
    }
    if (ArenaMgr::Instance()) SetArenaStop(false, speeds);
  });
  // The guard already stands, so a freeze that fails partway is released too.
  SetArenaStop(true, speeds);

  const float start = Time::Now();
  while (Time::Now() - start < duration) {
    const Vec3 angles = Object().LocalEulerAngles();
    if (angles.y != kEntryYaw) Object().SetLocalEulerAngles({angles.x, kEntryYaw, angles.z});
    co_await NextFrame();
  }
}

void Tank::SetArenaStop(bool isStop, SavedSpeeds& speeds) {
  ArenaMgr& arena = *ArenaMgr::Instance();
  arena.IsStop = isStop;
  arena.IsStopByMecha = isStop;
  SetArenaBattlerStopWithoutHero(isStop, arena.Battlers, speeds);
  SetArenaBattlerStop(isStop, arena.Pet, speeds);
}

void Tank::SetArenaBattlerStopWithoutHero(bool isStop, const std::vector<Handle<Battler>>& units, SavedSpeeds& speeds) {
  for (const Handle<Battler> unit : Snapshot(units)) {
    if (unit && !unit->IsHero()) SetArenaBattlerStop(isStop, unit, speeds);
  }
}

void Tank::SetArenaBattlerStop(bool isStop, Handle<Battler> unit, SavedSpeeds& speeds) {
  if (!unit || !unit->MyCtrl) return;
  // The arena goes on naming a dead pet.
  unit->MyCtrl->SetCompEnable(!isStop && !unit->MyCtrl->roleStateCtrl->IsDie());
  if (const Handle<Animator> animator = unit->MyAnimator) {
    // A speed of 1.2 is saved, set to 0 and later restored. Freezing a unit twice with the same
    // map would save the 0. A unit that joined during the freeze has no entry and keeps its
    // current speed.
    if (isStop) speeds.Set(unit->Uid, animator->Speed());
    animator->SetSpeed(isStop ? 0 : speeds.GetOr(unit->Uid, animator->Speed()));
  }
  unit->SetEnabled(!isStop);
}

// Death

void Tank::RunDeath(bool /*isAddPro*/) {
  ShowTeamHero();
  Hero::RunDeath(true);
  // Guarded, so that a faulty GundaDie row costs only the death action, and the buffs are still
  // cleared and the scripts told.
  if (!Row().GundaDie.empty()) Guarded([this] { PlayDeath(Row().GundaDie); });
  BuffMgr::OnClearBuff(*this);
  TellScripts(ScriptKind::Tank, ScriptState::Died);
}

void Tank::PlayDeath(const std::vector<float>& death) {
  // Column 2 is not read, yet the list needs four entries because the sound is in column 3. It is
  // read first, so a shorter list fails before anything plays.
  const auto column = [&](int index) { return Truncate(At(death, index, "a vehicle's GundaDie")); };
  AudioMgr::Play(column(3), Position());
  GetEffect(column(0), true);
  MyCtrl->animationStateCtrl->Play(RoleStateEnum::Die, column(1));
}

}  // namespace darbi
