/*
 * Carries one hit from its count row to its consequences. OnCount looks the row up, enters a
 * nesting guard and hands over to a Hit, whose Resolve runs the dodge, the damage, the buffs'
 * answers and the death in a fixed order. The steps share one amount: the formula sets it, buffs
 * may change it, and DealDamage replaces it by the hit points really lost. Hits can nest inside
 * one another, so a kill is booked by the unit's life before its consequences run. Init ties the
 * bullets' check to this manager and clears what the last fight booked.
 */
#include "combat/hits/count_mgr.h"

#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "combat/hits/scope_util.h"
#include "combat/rules/nesting.h"
#include "combat/skills/skill_controller.h"
#include "engine/base/log.h"
#include "engine/loop/time.h"
#include "engine/math/random.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/monsters.h"
#include "foundation/config/records/projectiles.h"
#include "foundation/config/records/skills.h"
#include "foundation/config/records/units.h"
#include "projectiles/audio/audio_mgr.h"
#include "projectiles/bullets/base_bullet.h"
#include "projectiles/bullets/bullet_mgr.h"
#include "services/player/player_data.h"
#include "ui/fight/fight_view_ctrl.h"
#include "ui/world/hurt_num_mgr.h"
#include "units/battler.h"
#include "units/control/battler_ctrl.h"
#include "units/monster.h"

namespace darbi {
namespace {

constexpr int kDodgeEffect = 384;
constexpr float kFlashSeconds = 0.2f;

/// The values of a `HitSuffer` row's `Type`, `MoveType` and `TurnType`.
enum class PushKind { Stagger, Push, PushByBulletDistance };
enum class PushFrom { OwnHeading = 1, Attacker, Bullet, BulletsPath };
enum class TurnTo { Attacker = 2, Bullet };

// Range starts at 0, so a percent of 0 or less cannot succeed.
bool Chance(int percent) { return Random::Range(0, 100) < percent; }

struct HitLook {
  int numberStyle = 0;
  int shieldEffect = CountMgr::ShieldHitEffectNone;
};

// A hit on a shield of its own kind shows a grey number; on the other kind it keeps its colour and
// gets a mixed effect. A normal attack on a skill shield gives yellow and ShieldHitEffectA2Skill.
// An effect of 0 lets ShowImpact fall back to the row's own.
HitLook LookOf(int countType, int shieldType) {
  const bool onNormalShield = shieldType == Battler::ShieldTypeNormal;
  const bool onSkillShield = shieldType == Battler::ShieldTypeSkill;
  if (countType == CountType::NormalAttack) {
    if (onNormalShield) return {HurtNumMgr::NumStyleGrayColor, CountMgr::ShieldHitEffectA2A};
    return {HurtNumMgr::NumStyleYellowColor, onSkillShield ? CountMgr::ShieldHitEffectA2Skill : 0};
  }
  if (countType == CountType::Skill) {
    if (onSkillShield) return {HurtNumMgr::NumStyleGrayColor, CountMgr::ShieldHitEffectSkill2Skill};
    return {HurtNumMgr::NumStylePurpleColor, onNormalShield ? CountMgr::ShieldHitEffectSkill2A : 0};
  }
  return {};
}

// Covers the cases in which React and PushAngle use the bullet without a test; a new case that
// reads it must be added here.
bool NeedsBullet(const HitSuffer& reaction) {
  const auto from = static_cast<PushFrom>(reaction.MoveType);
  return static_cast<TurnTo>(reaction.TurnType) == TurnTo::Bullet || from == PushFrom::Bullet ||
         from == PushFrom::BulletsPath || static_cast<PushKind>(reaction.Type) == PushKind::PushByBulletDistance;
}

/// The heading that the push comes from.
float PushAngle(const HitSuffer& reaction, const Battler& attacker, const Battler& defender,
                Handle<BaseBullet> bullet) {
  switch (static_cast<PushFrom>(reaction.MoveType)) {
    case PushFrom::OwnHeading:
      return defender.Object().EulerAngles().y;
    case PushFrom::Attacker:
      return ScopeUtil::GetAngle(defender.Position(), attacker.Position());
    case PushFrom::Bullet:
      return ScopeUtil::GetAngle(defender.Position(), bullet->Position());
    case PushFrom::BulletsPath:
      // Turned round, as the push comes from where the bullet came from: a heading of 90 gives
      // 270. The sum is not wrapped, so 270 gives 450.
      return bullet->Heading() + 180;
  }
  return 0;
}

void React(const HitSuffer& reaction, Battler& attacker, Battler& defender, Handle<BaseBullet> bullet,
           const ConfigRef<CountConfig>& countData) {
  // Drops the whole reaction, the turn included.
  if (!bullet && NeedsBullet(reaction)) return;
  const auto turn = static_cast<TurnTo>(reaction.TurnType);
  // The turn comes before the push, so with OwnHeading PushAngle reads the heading that LookAt has
  // left.
  if (turn == TurnTo::Attacker) defender.LookAt(attacker.Position());
  if (turn == TurnTo::Bullet) defender.LookAt(bullet->Position());

  const auto pair = [&](const std::vector<float>& list, std::string_view field, size_t index) {
    if (index >= list.size()) Fail("HitSuffer row {}: {}: it needs two numbers", reaction.ID, field);
    return list[index];
  };
  const auto push = [&](float distance, float speed, bool stopsAtEnd) {
    defender.MyCtrl->HitBack(distance, speed, PushAngle(reaction, attacker, defender, bullet),
                             pair(reaction.StiffTime, "StiffTime", 0), pair(reaction.StiffTime, "StiffTime", 1),
                             attacker, countData, stopsAtEnd);
  };
  switch (static_cast<PushKind>(reaction.Type)) {
    case PushKind::Stagger:
      return push(0, 1, false);
    case PushKind::Push:
      return push(pair(reaction.pushspeed, "pushspeed", 0), pair(reaction.pushspeed, "pushspeed", 1), false);
    case PushKind::PushByBulletDistance:
      // With pushspeed {3, 8} and a bullet Distance of 5, this pushes 5 at speed 8, where Push
      // goes 3. The first number is not used here but must be present.
      return push(bullet->Distance, pair(reaction.pushspeed, "pushspeed", 1), true);
  }
}

}  // namespace

/// One hit on its way through its steps. Once damage may have been dealt, a step that raises is reported and the later
/// ones still run: a faulty row must not leave a unit at 0 hit points without its death.
class CountMgr::Hit {
 public:
  Hit(CountMgr& manager, Battler& attacker, Battler& defender, ConfigRef<CountConfig> row, Handle<BaseBullet> bullet,
      const BattlerList* battlers)
      : _manager(manager),
        _attacker(attacker),
        _defender(defender),
        _row(std::move(row)),
        _args{.countType = _row->Type, .countData = _row.get(), .bullet = bullet, .battlers = battlers} {}

  /// False when it was dodged.
  bool Resolve() {
    if (IsDodged()) {
      _defender.GetEffect(kDodgeEffect, true);
      BuffMgr::OnTriggerBuff(_attacker, _defender, BuffEffectType::DodgeAddBuff);
      return false;
    }
    // A corpse whose death has run already, by a buff's blow or a script, is no one's kill.
    _wasDeadAlready = _defender.IsDead() && HasDeathRun();
    if (!Strike()) return false;
    // Buffs get a last chance to save the defender, which is why IsDead is asked again below.
    if (_defender.IsDead() && !HasDeathRun() && !IsKillSettled()) Tell(BuffEffectType::NeverDie);
    if (_defender.IsDead()) {
      SettleKill();
    } else {
      Tell(BuffEffectType::ExtraCount);
    }
    Tell(BuffEffectType::Explode);
    return true;
  }

 private:
  bool IsDodged() const {
    if (_row->Type != CountType::NormalAttack && _row->Type != CountType::Skill) return false;
    // Strict, so a dodge attribute of 0 never dodges.
    return _defender.GetAttribute(AttributeEnum::DODGE) > Random::Value();
  }

  /// All that comes before the question whether the defender has died. False when the row cannot give the damage,
  /// which skips the hit before it has changed anything.
  bool Strike() {
    // Ends with Strike, before Resolve asks whether the defender has died.
    const HitUnderWay underWay(_defender);
    try {
      _amount = _manager.GetCountValue(_attacker, _defender, *_row, _isCrit);
    } catch (const Error& error) {
      _manager.ReportOnce(fmt::format("{}: the hit is skipped", error.what()));
      return false;
    }
    // An amount of 0 or less skips the damage but still reaches CountAdd, the row's buffs and the
    // push, so a row can hand out buffs alone.
    if (_amount > 0) {
      LetBuffsChangeDamage();
      Guarded([this] { DealDamage(); });
      Tell(BuffEffectType::AgainstHurt);
    } else {
      NameUnhurtRow();
    }
    Tell(BuffEffectType::CountAdd);
    if (!_row->Buff.empty()) {
      const BuffAsker asker("CountConfig", _row->ID, "Buff");
      // Guarded one by one, so a faulty entry does not stop those after it.
      for (const std::vector<int>& entry : _row->Buff) Guarded([&] { TryBuff(entry); });
    }
    if (_args.bullet && !_defender.MyCtrl->HasState(RoleStateEnum::Rush)) {
      Guarded([this] { _manager.HitBack(_attacker, _defender, _row->push, _args.bullet, _row); });
      Guarded([this] { _manager.DoBattlerShake(_defender, *_row, *_args.bullet); });
    }
    return true;
  }

  /// A monster whose attribute row takes away all damage that hits deal it can fall only to a blow of a share of its
  /// hit points, which the factor does not scale, or to a script's or a buff's: a factor the row may hold, named once
  /// by that row at the first hit that came to nothing on it.
  void NameUnhurtRow() const {
    const Handle<Monster> monster = Handle(_defender).As<Monster>();
    // Silent when the current SubHurt is above 0 although the row's is not: then the zero has
    // another cause.
    if (!monster || !monster->AttData || monster->AttData->SubHurt > 0 || _defender.SubHurt > 0) return;
    const std::string message = fmt::format(
        "MonsterAttConfig row {}: SubHurt {}: monster {} takes no damage from hits but those of a share of hit points, "
        "for a damage-taken factor of 0 or less turns every other hit into none",
        monster->AttData->NID, monster->AttData->SubHurt, monster->ID);
    if (_manager._reported.TryAdd(message, true)) Log::Warning("{}", message);
  }

  void Tell(BuffEffectType event) {
    Guarded([&] { BuffMgr::OnTriggerBuff(_attacker, _defender, event, _amount, _args); });
  }

  // The order counts, as each kind of buff works on the amount that the one before it left.
  void LetBuffsChangeDamage() {
    using enum BuffEffectType;
    Tell(ExtraHurt);
    for (const BuffEffectType kind : {MaxHurt, AverageHurt, BearHurtMask, SeriousHurt, ChangeHurtByAtkType}) {
      Guarded([&] { BuffMgr::OnChangeHurtBuff(_attacker, _defender, kind, _amount, _args); });
    }
    Tell(TakeOffPercentHpDrop);
  }

  /// From here on the amount is the hit points that were really lost.
  void DealDamage() {
    StopRushOnContact();
    // Read before the damage, which may use the shield up; the look and the record need the shield
    // that the hit met.
    const int shieldType = _defender.ShieldType();
    const double requested = _amount;
    const bool breaksShields = DamageRowFor(*_row, _defender).front() == static_cast<int>(DamageType::BreakShields);
    // If 100 are asked for and the answer is -30, this leaves 30, and the other 70 go to Record as
    // absorbed.
    _amount = -_defender.ChangeAttribute(_attacker, AttributeEnum::HP, -requested, breaksShields);

    const HitLook look = LookOf(_row->Type, shieldType);
    ShowNumber(look.numberStyle, requested);
    Record(requested, shieldType);
    _defender.countData = _row;
    ShowImpact(look.shieldEffect);
  }

  void StopRushOnContact() const {
    const Handle<BattlerCtrl> control = _attacker.MyCtrl;
    if (control && control->MySkillCtrl->TouchEntityStop && control->HasState(RoleStateEnum::Rush)) {
      control->MySkillCtrl->BreakMoveSkill();
    }
  }

  // Shows the requested amount, not the loss, so what a shield took is in the number. Colours by
  // kind are for the hits of heroes and summons; others are red, and an invincible defender shows
  // 0.
  void ShowNumber(int style, double requested) const {
    const Handle<FightViewCtrl> view = FightViewCtrl::Instance();
    if (!view) return;
    if (_defender.MyCtrl->HasState(RoleStateEnum::Invincible)) {
      view->ShowHurt(0, false, 0, _defender.Position());
    } else {
      const bool isSquads = _attacker.IsHero() || _attacker.IsSummon();
      view->ShowHurt(isSquads ? style : HurtNumMgr::NumStyleRedColor, _isCrit == 1, requested, _defender.Position());
    }
  }

  void Record(double requested, int shieldType) const {
    ArenaMgr& arena = *ArenaMgr::Instance();
    const int chapterType = SceneMgr::inst().ChapterType();
    if (_row->IsNotRecord == 0) {
      // For a lucky boss the full requested damage is booked, also beyond its hit points.
      const bool isLuckyBoss = chapterType == PlayerData::DungeonType::LuckyMonster && _defender.IsBoss();
      if (isLuckyBoss) arena.luckMonsterHurt += requested;
      // Overkill counts as absorbed, on purpose.
      arena.RecordHurt(_attacker, _defender, isLuckyBoss ? requested : _amount, _row->ID, requested - _amount,
                       shieldType);
    }
    const Handle<FightViewCtrl> view = FightViewCtrl::Instance();
    if (view && chapterType == PlayerData::DungeonType::WorldBoss) view->SetWorldBossHurtNum(arena.bossHurtDic);
  }

  void ShowImpact(int shieldEffect) const {
    const Handle<BaseBullet> bullet = _args.bullet;
    // A negative limit means no limit. With 2, the bullet's first two hits show the effect and
    // later ones have just the sound and the flash; with 0 none shows it. Without a bullet the
    // limit does not apply.
    const int limit = _row->HitEffectRandCount_Single;
    if (bullet) ++bullet->MaxHurtEffectNum;
    if (!bullet || limit < 0 || bullet->MaxHurtEffectNum <= limit) {
      _defender.GetHitEffect(shieldEffect != 0 ? shieldEffect : _row->HitEffect_Single, _attacker, bullet);
    }
    AudioMgr::Play(_row->HitSound1, _defender.Position());
    _defender.FlashWhite(kFlashSeconds);
  }

  void TryBuff(const std::vector<int>& entry) const {
    if (entry.size() < 2) Fail("CountConfig row {}: Buff: an entry is [chance, buff]", _row->ID);
    if (Chance(entry[0])) BuffMgr::AddBuff(_attacker, _defender, entry[1], _args.bullet);
  }

  // UseNumber tells one life of a unit from the next, so a unit in a later life can be killed
  // again; -1 stands for none settled yet.
  bool IsKillSettled() const { return _manager._killedLives.GetOr(_defender, -1) == _defender.UseNumber(); }
  bool HasDeathRun() const { return _defender.HasDied() || _defender.MyCtrl->HasRunDieSkill(); }

  /// Once a life, however many hits are nested in this one or strike the corpse later.
  void SettleKill() {
    if (_wasDeadAlready || IsKillSettled()) return;
    // Booked before the buffs run: a hit they nest in this one would otherwise settle the same
    // kill again.
    _manager._killedLives.Set(_defender, _defender.UseNumber());
    Guarded([this] { _manager.HitBack(_attacker, _defender, _row->DiePush, _args.bullet, _row); });
    Tell(BuffEffectType::KillAdd);
    Tell(BuffEffectType::DieAdd);
    Guarded([this] { _defender.MyCtrl->DoDieSkill(); });
    if (const Handle<ArenaMgr> arena = ArenaMgr::Instance()) arena->RecordKillBattler(_attacker, _defender);
  }

  CountMgr& _manager;
  Battler& _attacker;
  Battler& _defender;
  // Must stay declared before _args, which is built from it and holds a plain pointer to its row.
  const ConfigRef<CountConfig> _row;
  const BuffEventArgs _args;
  double _amount = 0;
  int _isCrit = 0;
  bool _wasDeadAlready = false;
};

CountMgr& CountMgr::Instance() { return Global<CountMgr>(); }

void CountMgr::Init() {
  // Removes an earlier registration first, so a second Init does not leave the check registered
  // twice.
  Dispose();
  BulletMgr::Instance().checkHurtFunc.Add(*this, &CountMgr::CheckBulletHurt);
  _lastTime = Time::Now();
  _isPvp = SceneMgr::inst().IsPVPChapter();
  _killedLives.Clear();
  _reported.Clear();
}

void CountMgr::ReportOnce(std::string message) {
  if (_reported.TryAdd(message, true)) Log::Error("{}", message);
}

void CountMgr::Dispose() { BulletMgr::Instance().checkHurtFunc.Remove(*this, &CountMgr::CheckBulletHurt); }

bool CountMgr::OnCount(Battler& attacker, Battler& defender, int countId, Handle<BaseBullet> bullet,
                       const BattlerList* battlers) {
  ConfigRef<CountConfig> row = ConfigDataMgr::GetConfigData<CountConfig>(countId);
  if (!row) {
    // When the id came from the bullet's own row, the message names that row, where the number
    // stands.
    if (bullet && bullet->Config && bullet->Config->countID == countId) {
      ReportOnce(fmt::format("BulletConfig row {}: countID: CountConfig has no row {}", bullet->Config->ID, countId));
    } else {
      ReportOnce(fmt::format("CountConfig has no row {}", countId));
    }
    return false;
  }
  // Must live until Resolve has returned, as it spans the hits nested in this one. When it is
  // false the hit is dropped.
  const NestingGuard guard;
  return guard && Hit(*this, attacker, defender, std::move(row), bullet, battlers).Resolve();
}

void CountMgr::HitBack(Battler& attacker, Battler& defender, const Rows<int>& pushData, Handle<BaseBullet> bullet,
                       const ConfigRef<CountConfig>& countData) {
  // An entry is [unit type, percent, HitSuffer row]: {2, 30, 7} gives units of type 2 the reaction
  // of row 7 when the draw is below 30. Shorter entries are passed over.
  const auto entry = std::ranges::find_if(
      pushData, [&](const std::vector<int>& each) { return each.size() >= 3 && each[0] == defender.BattlerType; });
  if (entry == pushData.end()) return;
  const BattlerCtrl& control = *defender.MyCtrl;
  if (control.HasState(RoleStateEnum::ForbidHitBack) || control.HasState(RoleStateEnum::ForbidDebuff)) return;
  if (Chance((*entry)[1])) {
    React(*ConfigDataMgr::RequireConfigData<HitSuffer>((*entry)[2]), attacker, defender, bullet, countData);
  }
}

void CountMgr::DoBattlerShake(Battler& defender, const CountConfig& countData, const BaseBullet& bullet) {
  // Unlike HitBack, this goes through all entries, so two for the same type each get a draw.
  // ShakeParam is looked at once a draw has succeeded, so a short one is reported then.
  for (const std::vector<int>& entry : countData.Shake) {
    if (entry.size() < 2 || entry[0] != defender.BattlerType || !Chance(entry[1])) continue;
    const std::vector<float>& shake = countData.ShakeParam;
    if (shake.size() < 2) Fail("CountConfig row {}: ShakeParam: it is [distance, speed]", countData.ID);
    defender.DoShake(bullet.Forward(), shake[0], shake[1]);
  }
}

}  // namespace darbi
