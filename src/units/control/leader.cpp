/*
 * Keeps the leader object on the hero under control, passes control on when that hero or the
 * vehicle dies, and runs the leader skill's energy and cooldown. FirstBindHero starts the fight's
 * part: it binds the first hero and subscribes to deaths, which then lead through OnHeroDie to the
 * next binding. OnFrame copies the hero's place to the leader, so other code can ask the leader
 * where the squad is.
 */
#include "units/control/leader.h"

#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "engine/base/text.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/heroes.h"
#include "foundation/config/records/settings.h"
#include "foundation/config/records/skills.h"
#include "services/player/game_data.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/buff_change_body.h"
#include "units/camera/camera_ctrl.h"
#include "units/control/battler_ctrl.h"
#include "units/hero.h"

namespace darbi {
namespace {

/// The `Commondefine` row with the cap of the leader skill's energy.
constexpr int kEnergyCapRow = 1;
constexpr std::string_view kKillTankCall = "DelayKillTank";

const std::vector<Handle<Hero>>& Squad() { return ArenaMgr::Instance()->LivingHeros(GameData::MasterHeroGroupId); }

}  // namespace

Handle<Leader> Leader::Instance() { return Global<Handle<Leader>>(); }

void Leader::OnCreate() {
  Global<Handle<Leader>>() = this;
  SetSkillData(LeaderSkillId);
  if (const auto circle = Object().Find("LeaderCircle")) circle->SetActive(!SceneMgr::inst().IsPVPChapter());
}

void Leader::OnFrame() {
  // While the fight is stopped, nothing below runs: the leader stays put, the trail point ages and
  // the cooldown holds.
  if (const Handle<ArenaMgr> arena = ArenaMgr::Instance(); !arena || arena->IsStop) return;
  if (CurHero) {
    Object().SetPosition(CurHero->Position());
    Object().SetRotation(CurHero->Object().Rotation());
  }
  // Taken after the move above, so it is this frame's position. At 0.2 seconds, followers in the
  // straight formation head for where the leader was up to about that long ago.
  if (Time::Now() - _lastTrailTime > RefreashPosTime) {
    flowerPos = Position();
    _lastTrailTime = Time::Now();
  }
  LeaderSkillCD = std::max(LeaderSkillCD - Time::Delta(), 0.0f);
}

// The controlled hero

void Leader::FirstBindHero() {
  Hero& hero = *At(Squad(), 0, "the player's squad");
  BindHero(hero);
  Battler::OnDieEvent().Add(*this, &Leader::OnHeroDie);
  Require(CameraCtrl::Instance(), "the fight camera").SetPos(hero.Position());
}

void Leader::BindHero(Hero& hero) {
  CurHero = hero;
  Object().SetPosition(hero.Position());
  if (const auto display = FightViewCtrl::Instance()) {
    display->ChangeHeroBtnIcon(Require(hero.Data, "the hero's row").IconInFight);
  }
  // Drops a path that the hero was still following, so that it does not walk on along it once it
  // is the one under control.
  hero.MyCtrl->MyNavAgent->ResetPath();
}

void Leader::BindNextHero() {
  if (!Squad().empty()) BindHero(*Squad().front());
}

void Leader::OnHeroDie(Battler& battler) {
  if (!battler.IsHero()) return;
  // In PVP a fallen vehicle is treated like any other hero, and matters only if it was the one
  // under control.
  if (battler.IsTank() && !SceneMgr::inst().IsPVPChapter()) {
    TakeOverFromVehicle(battler);
  } else if (CurHero == &battler) {
    BindNextHero();
  }
}

void Leader::TakeOverFromVehicle(Battler& vehicle) {
  if (Squad().empty()) return;
  // The vehicle is the hero under the stick while it lives; without one, the squad gathers where it fell.
  const Vec3 place = CurHero ? CurHero->Position() : vehicle.Position();
  for (const Handle<Hero> hero : Squad()) {
    hero->SetPosition(place);
    hero->MyCtrl->roleStateCtrl->SetIdle();
  }
  // The front hero is also the one that BindNextHero binds below, so both steps concern the same
  // hero.
  vehicle.ExChangeOffsetPos(*Squad().front());
  BindNextHero();
}

void Leader::CallTank(int heroId, float delayTime) {
  // If a second call for 10 seconds comes 4 seconds after the first, the old timer would end the
  // new vehicle after only 6. So the old call is cancelled and its ending done at once, before the
  // new buff is added.
  if (IsCallScheduled(kKillTankCall)) {
    CancelCall(kKillTankCall);
    DelayKillTank();
  }
  BuffChangeBody::Instance().AddBuff(heroId);
  ScheduleCall(kKillTankCall, delayTime, [this] { DelayKillTank(); });
}

void Leader::DelayKillTank() { BuffChangeBody::Instance().RemoveBuff(); }

// The leader skill

void Leader::SetSkillData(int skillId) {
  NeedEnergyNum = static_cast<float>(ConfigDataMgr::RequireConfigData<SkillConfig>(skillId)->SkillCost.GetRawValue());
  // Text that is not a number gives a cap of 0, and the clamp in ChangeEnergyNum then holds the
  // energy at 0.
  TotalEnergyNum = Text::ParseFloat(ConfigDataMgr::RequireConfigData<Commondefine>(kEnergyCapRow)->value).value_or(0);
}

void Leader::ChangeEnergyNum(float value) {
  // Only gains are held back, so the cost that ResetEnergyNum passes as a negative value is still
  // paid. With a cap of 100, 95 plus 10 becomes 100, and 20 less 50 becomes 0.
  if (value > 0 && ForbidAddEnergy) return;
  CurEnergyNum = Math::Clamp(CurEnergyNum + value, 0.0f, TotalEnergyNum);
}

void Leader::ResetEnergyNum() {
  LeaderSkillCD = ConfigDataMgr::RequireConfigData<SkillConfig>(LeaderSkillId)->InitialSkillCD;
  ChangeEnergyNum(-NeedEnergyNum);
}

}  // namespace darbi
