#pragma once

#include <optional>
#include <string>
#include <vector>

#include "combat/attributes/attribute_enum.h"
#include "engine/base/containers.h"
#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "foundation/config/record.h"

namespace darbi {

class BaseBullet;
class Battler;
struct BaseScope;
struct CountConfig;

/// The values of `CountConfig::Type`. Any other is neither: it is never dodged, and no term of its own applies.
namespace CountType {
inline constexpr int NormalAttack = 1;
inline constexpr int Skill = 2;
}  // namespace CountType

/// A run of `ExpressionConfig` rows that stands in for a term of the damage formula.
struct AttributeCountDefine {
  int id = 0;
  int count = 0;
};

/// Turns a hit into its consequences: dodge, damage, the buffs' answers, statistics, looks, hit-back and death. It also
/// holds the damage formula, and decides whom the bullets hit.
class CountMgr : public Tracked {
 public:
  using BattlerList = std::vector<Handle<Battler>>;
  using DamageRow = std::vector<XInt32>;

  /// The first entry of a damage row. Any other value is plain damage.
  enum class DamageType { IgnoreDefence = 1, BreakShields = 3, OfMaxHp = 4, OfCurrentHp = 5 };

  /// The hit effects on a shield, by the kind of hit and the kind of shield.
  static constexpr int ShieldHitEffectNone = 0;
  static constexpr int ShieldHitEffectA2A = 512;
  static constexpr int ShieldHitEffectA2Skill = 513;
  static constexpr int ShieldHitEffectSkill2Skill = 514;
  static constexpr int ShieldHitEffectSkill2A = 515;
  static constexpr int MaxCountParamCount = 7;

  static CountMgr& Instance();

  /// At a fight's start: takes over the bullets' hit check.
  void Init();
  void Dispose();

  // One hit

  /// Resolves a hit of that count row. `battlers` are all that the same bullet found in its area. Answers false when
  /// the row is missing or the hit was dodged.
  bool OnCount(Battler& attacker, Battler& defender, int countId, Handle<BaseBullet> bullet = nullptr,
               const BattlerList* battlers = nullptr);

  /// The first row for the defender's type decides alone.
  void HitBack(Battler& attacker, Battler& defender, const Rows<int>& pushData, Handle<BaseBullet> bullet,
               const ConfigRef<CountConfig>& countData);
  void DoBattlerShake(Battler& defender, const CountConfig& countData, const BaseBullet& bullet);

  // Bullets

  /// Tests the bullets whose next hit is due, at most every 0.05 seconds.
  void CheckBulletHurt(const std::vector<Handle<BaseBullet>>& bullets);
  /// An error is reported, and ends the bullet's hit tests.
  void CheckOneBulletHurt(BaseBullet& bullet);
  /// The contact test, and the area test.
  void OnBulletFollowTarget(BaseBullet& bullet);
  void OnBulletFollowPos(BaseBullet& bullet);
  /// Hits the units in the area that are within `maxDistance + 1` of `center`.
  void OnScopeHurt(BaseBullet& bullet, const BaseScope& scope, Vec3 center, float maxDistance);

  // The damage formula

  /// A hit's damage before any buff changes it. `isCrits` becomes 1 for a critical hit, else 0.
  double GetCountValue(Battler& attacker, Battler& defender, const CountConfig& countData, int& isCrits);
  double DoNormalHurt(Battler& attacker, Battler& defender, const DamageRow& damage, const CountConfig& countData,
                      int64_t defence, int& isCrits);
  double GetAttackType(int useTeamAttack, const Battler& attacker) const;
  double GetCritValue(int isCrit, double value, Battler& attacker, Battler& defender, int& isCrits, int criticalEffect);
  /// The scripts' form, without units: the code times the value, for a code above 100; any other leaves the value.
  static double GetCritValue(int isCrit, double value);
  /// All bonuses and reductions, the second critical hit, the parry and the final expression.
  double ExtraOrSubHurt(Battler& attacker, Battler& defender, double value, const CountConfig& countData) const;
  /// The value reduced by one of the defender's attributes.
  double GetSubHurtValue(Battler& attacker, Battler& defender, double value, AttributeEnum attrId) const;
  double ExtraHurtByDefenderType(const Battler& attacker, const Battler& defender, double value) const;
  double ExtraHurtByDefenderState(const Battler& attacker, const Battler& defender, double value) const;
  double SubHurtByAttackerType(Battler& attacker, Battler& defender, double value) const;

  // The scripts' settings of the formula, which hold for every later fight

  /// Raises for an index that is not 0 to 6.
  static void SetCountParam(int index, float value);
  /// Id 0 is the final expression, which is applied to every finished value.
  static void SetCountExpression(int attrId, int id, int count);
  static std::optional<AttributeCountDefine> GetCountExpressionDef(int attrId);

 private:
  class Hit;

  /// The defender's row; raises when there is neither one for its type nor a general one.
  static const DamageRow& DamageRowFor(const CountConfig& countData, const Battler& defender);
  /// A fault of the content that every hit would meet again is logged once a fight.
  void ReportOnce(std::string message);

  float _lastTime = 0;
  bool _isPvp = false;
  /// Each unit's last life whose death a hit has seen to.
  OrderedMap<Handle<Battler>, int> _killedLives;
  OrderedMap<std::string, bool> _reported;
};

}  // namespace darbi
