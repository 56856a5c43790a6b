/*
 * Copies a unit's cooldowns into a hero record as plain floats, and converts shared hero pointers
 * to and from JSON, refusing null in both directions.
 */
#include "services/player/hero_records.h"

namespace darbi {

FightHeroData::FightHeroData(int id, int level, int starLv, double hp, double maxHp, int64_t power,
                             const OrderedMap<int, XFloat>* skillCdTime)
    : HeroData(id, level, starLv, hp, maxHp), Power(power) {
  // Without a source the table stays unset, which differs from a table that is present but empty.
  if (skillCdTime) SetSkillCdTime(*skillCdTime);
}

void FightHeroData::SetSkillCdTime(const OrderedMap<int, XFloat>& skillCdTime) {
  // Starts a fresh table, so skills that the source no longer lists do not linger.
  SkillCdTime.emplace();
  for (const auto& [skillId, seconds] : skillCdTime) SkillCdTime->Set(skillId, static_cast<float>(seconds));
}

Json JsonConverter<std::shared_ptr<FightHeroData>>::Write(const std::shared_ptr<FightHeroData>& hero) {
  return ToJson(Require(hero, "a roster's hero"));
}

void JsonConverter<std::shared_ptr<FightHeroData>>::Read(const Json& json, std::shared_ptr<FightHeroData>& hero,
                                                         const JsonReading& reading) {
  if (json.IsNull()) json.FailKind("a hero");
  hero = std::make_shared<FightHeroData>(FromJson<FightHeroData>(json, reading));
}

}  // namespace darbi
