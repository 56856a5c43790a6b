#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/attributes/attribute_enum.h"
#include "engine/base/event.h"
#include "engine/base/reusable.h"
#include "engine/tweens/tween.h"
#include "foundation/config/record.h"
#include "units/battler_define.h"
#include "units/battler_shake_mgr.h"
#include "units/entity.h"
#include "units/stat.h"

namespace darbi {

class Animator;
class BaseBullet;
class BattlerCtrl;
class Blood;
class Buff;
class BuffClock;
class Effect;
class HitEffect;
class MeshRenderer;
class ShieldData;
class SkinnedRenderer;
class Summon;
struct CountConfig;

/// What target finding notes on each candidate, to sort by.
struct HelpShootData {
  DARBI_RECORD(HelpShootData);
  DARBI_FIELD_INIT(float, distance) = 9999;
  DARBI_FIELD_INIT(float, angle) = 99999;
  DARBI_FIELD(double, priority);
  DARBI_FIELD(int, buffFilter);
};

/// A unit's numbers that have no rule of their own, as every life starts with them.
struct BattlerStats {
  Stat<int> BattlerType, HeroType;
  Stat<int> Level, StarLv;

  Stat<double> Attack;
  Stat<int64_t> Def;
  Stat<float> TurnSpeed;
  /// The speeds at which its animations play at their own pace.
  Stat<float> InitAtkSpeed, InitMoveSpeed;
  Stat<float> InitCritOdd, InitDefCrit;
  Stat<int> InitEnergy, CurEnergy;

  /// The radius in which it is hit.
  Stat<float> HitCollider;
  Stat<float> FindTargetDis, AttackDistance;

  /// The fraction taken off skill cooldowns.
  Stat<float> MinusCd;
  /// The factors on critical damage dealt and taken.
  Stat<float> Crit = 2, DeCritValue = 1;
  /// Chances, from 0 to 1. `DefCrit` is taken off the attacker's `CritOdd`.
  Stat<float> CritOdd, DefCrit, Crit2Odd, ParryOdd, Dodge;
  Stat<float> Crit2Value, ParryValue;
  /// The factors on all damage dealt and taken.
  Stat<float> ExtraHurt = 1, SubHurt = 1;
  Stat<float> AtkExtraHurt, AtkDefHurt, SkillExtraHurt, SkillDefHurt;
  /// The shares added to gold picked up and to healing.
  Stat<float> ExtraGold, ExtraHp;
  /// Shortens control buffs.
  Stat<float> Tenactity;
  /// Only the scripts read these.
  Stat<float> AtkPercent, HpPercent, EquipAtkPercent, EquipHpPercent;
};

/// A fighter on the map, on a pooled object. It holds the numbers and the looks; its controller does the acting. A life
/// lasts from `Init` until the object is back in the pool, so a corpse is still in use.
class Battler : public Entity, public Reusable, public BattlerStats {
 public:
  enum class MoveType { None, MeshAgent, IgnoreTerrain };

  /// The group of a unit that was never given one, which is that of all monsters.
  static constexpr uint8_t kNoGroup = 254;

  /// All kinds absorb every hit; the kind only chooses how the hit looks.
  static constexpr int ShieldTypeNone = -1;
  static constexpr int ShieldTypeAll = 0;
  static constexpr int ShieldTypeNormal = 1;
  static constexpr int ShieldTypeSkill = 2;

  Battler();
  ~Battler() override;

  // Identity and side

  /// Its number in this fight.
  int16_t Uid = 0;
  /// Its hero or monster id.
  int ID = 0;
  uint8_t GroupId = kNoGroup;
  /// A hero's place in its group.
  uint8_t Order = 0;
  /// The model's asset path. "Empty" has nothing to show.
  std::string ResPath;
  Stat<int64_t> LvUpExp;
  Handle<BattlerCtrl> MyCtrl;

  bool IsHero() const { return BattlerType == BattlerDefine::Hero; }
  bool IsSummon() const { return BattlerType == BattlerDefine::Summon; }
  bool IsBoss() const { return BattlerType == BattlerDefine::Boss; }
  bool IsPet() const { return HeroType == BattlerDefine::Pet; }
  bool IsTank() const { return HeroType == BattlerDefine::Tank; }
  /// True for heroes and summons by their class, whatever their battler type: they share their group's buffs.
  virtual bool IsOfHeroesClass() const { return false; }
  /// The unit as a summon, by its class; null for any other.
  virtual const Summon* AsSummon() const { return nullptr; }
  /// These go by kind, not by side: an opponent's hero is a friend too.
  bool IsFriend() const;
  bool IsEnemy() const;
  /// Whether a monster's healing shows as a number.
  bool IsShowRevHp() const { return IsBoss() || BattlerType == BattlerDefine::MidMonster; }
  /// Whether both are on the same side.
  bool CheckSampleGroup(const Battler& other) const { return GroupId == other.GroupId; }
  bool IsLeader() const;
  bool IsActive() const { return IsActiveAndEnabled(); }

  /// The name of the player whose unit it is: none when that player's data names nobody, and the empty text for a
  /// unit that carries no player's data.
  virtual std::optional<std::string> GetOwnerName() const { return std::string(); }
  /// 1 for the player's own hero, 0 for another player's, -1 for any other unit.
  virtual int GetOwnerType() const { return -1; }

  // Skills and buffs

  /// Its own copy of the row's list.
  std::vector<int> Skills;
  int DeadSkill = 0;
  int PVPDeadSkill = 0;
  /// Seconds between the ticks of its tree.
  float AiIntervalTime = 0;

  /// Its own buffs by id, and how many there are of each effect type and of each buff type.
  OrderedMap<int, Handle<Buff>> BuffDict;
  OrderedMap<int, int> BuffCountDict;
  OrderedMap<int, int> BuffTypeDict;
  Handle<Battler> TauntBattler;
  /// The row of the last hit that it took.
  ConfigRef<CountConfig> countData;

  /// Scratch space of target finding.
  float SortValue = 0;
  HelpShootData helpShootData;

  /// Shows or takes away a skill's button.
  virtual void ActiveteSkill(int /*skillID*/) {}
  virtual void UnActiveteSkill(int /*sillId*/) {}

  // Placement

  /// Its seat in the formation, relative to the leader: now, and before scaling.
  Vec3 OffsetPos;
  Vec3 OrigOffsetPos;
  Vec3 BornPos;
  /// The radius that it takes up when it walks.
  float MoveCollider = 0;

  void SetOffsetPos(float scale) { OffsetPos = OrigOffsetPos * scale; }
  void ExChangeOffsetPos(Battler& other) { std::swap(OffsetPos, other.OffsetPos); }
  /// Puts it on the ground there, and plays its entry if it has one.
  virtual void SetBornPos(Vec3 position);
  /// Moves it without the navigation agent pulling it back.
  void SetPosition(Vec3 position);
  /// Turns it about the vertical axis only.
  void LookAt(Vec3 position);
  MoveType MyMoveType() const { return _moveType; }
  void SetMyMoveType(MoveType type);

  // Life and death

  /// Raised inside every death, before the unit has finished dying.
  static Event<Battler&>& OnDieEvent();

  /// Begins a life with the default numbers. The spawner calls a subclass's `Init`, which fills them in.
  void Init();
  /// Seconds of game time since `Init`.
  float BirthTime() const;
  /// True at 0 hit points, which only marks the unit: its death runs through its controller.
  bool IsDead() const { return _isDead; }
  bool IsSuicide() const { return _isSuicide; }
  /// True from the first step of `OnDie` until the next life.
  bool HasDied() const { return _hasDied; }

  /// Everything that a death does to the fight. It runs once per life. With `isAddPro` a monster counts towards the
  /// dungeon's kill progress.
  void OnDie(bool isAddPro);
  /// Dies without drops or a record. Without the animation it is back in the pool when this returns.
  void Suicide(bool isPlayAnimation, bool isAddPro);
  /// The same, after its death skill.
  void KillMySelf(bool isPlayAnimation);
  /// Returns the object to the pool after that much game time, unless a new life begins first.
  void Destroy(float delayTime);
  /// Tears it down and destroys the object, which is then not pooled.
  void Reset() override;

  // Hit points and shields

  /// 0 to 100.
  float BloodPercent = 100;

  double Hp() const { return _hp; }
  /// Ignores a loss after the fight's end, and while its kind of unit is switched invincible.
  void SetHp(double value);
  double MaxHp() const { return _maxHp; }
  /// Brings the hit points down with it if need be.
  void SetMaxHp(double value);
  double TakeOffHp() const { return MaxHp() - Hp(); }

  /// What all layers together can still absorb.
  double ShieldHp() const;
  int ShieldType() const { return _shieldType; }
  float ShieldUpValue() const { return _shieldUpValue; }
  void SetShieldUpValue(float value);
  /// Adds to the layer of that buff instance, or to the one of no buff. Refused while it has layers of another kind.
  void ChangeShieldHp(double value, AttributeEnum attrId, Handle<Buff> buff);
  /// Lets the layers absorb a loss, the oldest first, and answers what is left of it.
  double DecShieldHp(double value);
  void ClearShieldHp(const Buff& buff);
  void CheckUpdateShieldHp();
  void UpdateShieldValue();

  // Speeds

  /// `MoveSpdVal` times `MoveSpdPct`, from the first time that either is set.
  float MoveSpd() const { return _moveSpd; }
  void SetMoveSpd(float value);
  float MoveSpdVal() const { return _moveSpdVal; }
  void SetMoveSpdVal(float value);
  float MoveSpdPct() const { return _moveSpdPct; }
  void SetMoveSpdPct(float value);
  /// Normal attacks a second.
  float AtkSpeed() const { return _atkSpeed; }
  void SetAtkSpeed(float value);
  /// The speeds relative to those at set-up; 1 when either is 0.
  float AtkAniSpd() const;
  float MovAniSpeed() const;

  // Attributes by id

  double GetAttribute(AttributeEnum attributeType) const;
  /// `battler` is the source of the change, if it has one.
  void SetAttribute(Handle<Battler> battler, AttributeEnum attributeType, double val);
  /// Answers the change that took effect. An invincible unit loses no hit points, and healing is recorded.
  double ChangeAttribute(Handle<Battler> battler, AttributeEnum attributeType, double val, bool isBreakShield = false);
  /// The value at set-up, before any buff.
  virtual double GetBaseAttribute(AttributeEnum /*attType*/) const { return 0; }
  /// Applies the dungeon's fixed attributes to a monster.
  virtual void FixMonsterAttr() {}
  /// Called after every attribute set-up. The numbers protect themselves, so there is nothing left for it to do.
  virtual void EncryAttr() {}

  /// By the slots of `BattlerDefine`. Any other index reads as 0 and is not written.
  float GetExtraHurtValue(int index) const;
  void SetExtraHurtValue(int index, float value);
  float GetSubHurtValue(int index) const;
  /// Stores at most 1.
  void SetSubHurtValue(int index, float value);

  /// The attributes from `ExtraAttrIdIndex` up. They outlast a life, on purpose.
  double GetExtraAttrData(int attrId) const { return _extraAttrData.GetOr(attrId); }
  void SetExtraAttrData(int attrId, double value) { _extraAttrData.Set(attrId, value); }

  /// Scratch numbers for buffs and scripts. Reading a missing one stores it as 0.
  OrderedMap<int, double> AttMemory;
  OrderedMap<int, double> InitAttMemory;
  double GetAttMemory(int attribute) { return AttMemory.GetOrAdd(attribute); }
  double GetInitAttMemory(int attribute) { return InitAttMemory.GetOrAdd(attribute); }
  void SetAttMemory(int attribute, double value) { AttMemory.Set(attribute, value); }

  // Effects, whose ids a buff may replace

  /// For the scripts to fill; it ends with the unit.
  Handle<HitEffect> hitEffect;

  /// With `isBattler` the effect follows the unit; otherwise it stays where the unit is now. May answer none.
  virtual Handle<Effect> GetEffect(int effectId, bool isBattler);
  virtual void GetHitEffect(int effectId, Handle<Battler> attacker, Handle<BaseBullet> bullet);
  /// The object is inactive; none when the effect has no row.
  Handle<SceneObject> GetBulletObj(int effectId);
  /// A `replaceId` of 0 ends the replacement.
  void SetEffectReplace(int id, int replaceId);
  int GetReplaceEffectId(int id) const { return _effectReplace.GetOr(id, id); }

  // Looks

  float BuffScale = 1;
  float ModelScale = 1;
  float HitScale = 1;
  Handle<Blood> MyBlood;
  /// Made on first use.
  Handle<BuffClock> MyBuffClock;
  /// A model may lack any of these.
  Handle<Animator> MyAnimator;
  Handle<SkinnedRenderer> MySkinnedRenderer;
  Handle<MeshRenderer> MyMeshRenderer;

  /// The baked animation that a unit without an animator plays; its time runs from 0 to 1.
  std::string AnimName;
  float AnimTime = 0;
  bool AnimLoop = false;
  float AnimatorSpeed = 1;

  void Play(std::string_view aniName, int layer, float normalizedTime);
  void CrossFade(std::string_view aniName, int layer, float normalLizedTime);
  /// Sets the animator's two speed parameters back to 1.
  void ResetData();
  virtual void SetRunAnimBySpeed() {}

  virtual void FlashWhite(float time);
  void SetAlpha(float alpha);
  /// Fades from opaque to `alpha`, in place of a running fade. Ending on 0 hides the model, and on 1 shows it.
  virtual void Invisibility(float alpha, float time);
  void SetXRayEnable(bool b);
  virtual void SetRimColor(Color color);
  void DoShake(Vec3 forward, float distance, float speed) { _shaker.Play(forward, distance, speed); }

  /// Shows or hides the whole object; `ShowModel` takes the navigation agent along.
  virtual void SetActive(bool state);
  void ShowModel(bool state);
  /// Shows or hides all of its children but the bar and the hurt point.
  void SetBatterActive(bool b);

  virtual void InitBlood();
  virtual void SetBloodActive(bool b);
  void SetBuffIcon(int buffId);
  virtual void ShowBuffClock(float time, int clockType);
  /// `zPos` is not used.
  void ShowChat(int showType, float yPos, int showId, float time, float xPos, float zPos, std::string_view faceRes);

 protected:
  /// What the scripts are told a unit is, and what has happened to it.
  enum class ScriptKind { Hero, Monster, Summon, Tank };
  enum class ScriptState { Arrived, Died };

  /// Distances from the unit, and the degrees that drops may spread over.
  struct DropRing {
    float minDistance = 0, maxDistance = 0, spread = 0;
  };

  static constexpr Color kFriendRim{0, 1, 1, 1};
  static constexpr Color kEnemyRim{1, 0, 0, 1};
  /// How long a body without a death action lies on the map.
  static constexpr float kCorpseSeconds = 3;

  static float FromPercent(int percent) { return static_cast<float>(percent) * 0.01f; }
  static void LogNoBaseAttribute(AttributeEnum attType);

  void OnCreate() override;
  void OnDestroy() override;

  /// The steps of `OnDie`.
  virtual void RunDeath(bool isAddPro);
  void TellScripts(ScriptKind kind, ScriptState state) const;
  /// Takes the number and moves the counter on.
  void TakeUid(int16_t& counter, std::string_view namePrefix);
  /// Set-up stores these without the rules and side effects of their setters.
  void StoreHp(double maxHp);
  void StoreSpeeds(float moveSpd, float atkSpeed);
  void StoreMoveSpdPct(float value) { _moveSpdPct = value; }

  /// Plays the sound, the attached effect and the animation of an entry row, and answers how long the entry lasts. An
  /// entry longer than any fight is named with the row ("HeroConfig", 30) that has it and with what waits for it ("the
  /// whole fight stands still"), and lasts as long all the same.
  float PlayBirth(const std::vector<float>& birth, std::string_view table, int id, std::string_view whoWaits);
  void AddOwnBuff(int buffId);
  /// Drops each drop group round the unit. A group that the content lacks is named with `field` of row `id` of
  /// `table`, which listed it, and costs only its own drops.
  void DropGroups(const std::vector<int>& dropGroups, const DropRing& ring, std::string_view table, int id,
                  std::string_view field);
  void SyncAnimatorMoveSpeed();
  void SyncAnimatorAtkSpeed();

  void AttachBlood(std::unique_ptr<Blood> bar, std::string_view componentName);
  /// Puts the bar over the head with the present hit points, and keeps it facing the camera.
  void PlaceBlood(float scale, float height);
  void RaiseBuffClock(float height);

 private:
  void OnFrame() override;
  void StepAnimationMap();

  void InitAttribute();
  void FreeShields();
  void ClearBuffHoldings();
  void EndHitEffect();
  Routine ReturnToPoolAfter(float delayTime);
  void ReturnToPool();

  Stat<double> _hp, _maxHp;
  Stat<float> _moveSpd, _moveSpdVal, _moveSpdPct = 1, _atkSpeed;
  std::array<Stat<float>, BattlerDefine::ExtraHurtTypeMax> _extraHurts;
  std::array<Stat<float>, BattlerDefine::SubHurtTypeMax> _subHurts;
  OrderedMap<int, Stat<double>> _extraAttrData;

  /// The oldest first.
  std::vector<Handle<ShieldData>> _shields;
  int _shieldType = ShieldTypeNone;
  Stat<float> _shieldUpValue;

  float _bornAt = 0;
  bool _isDead = false;
  bool _isSuicide = false;
  bool _hasDied = false;
  MoveType _moveType = MoveType::MeshAgent;

  OrderedMap<int, int> _effectReplace;
  std::unique_ptr<Blood> _blood;
  BattlerShakeMgr _shaker;
  Tween _fade;
};

}  // namespace darbi
