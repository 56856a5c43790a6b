// How the pre-loader follows the tables' rows to the assets that they name.
#include "arena/flow/scene_mgr.h"
#include "arena/spawning/cache_mgr.h"
#include "engine/base/log.h"
#include "engine/base/numeric.h"
#include "foundation/config/records/drops.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/effects.h"
#include "foundation/config/records/heroes.h"
#include "foundation/config/records/items.h"
#include "foundation/config/records/maps.h"
#include "foundation/config/records/monsters.h"
#include "foundation/config/records/projectiles.h"
#include "foundation/config/records/skills.h"
#include "foundation/toolkits/lookups.h"
#include "projectiles/props/prop_type.h"
#include "units/battler_define.h"

namespace darbi {
namespace {

using ConfigDataMgr::GetConfigData;

/// The places of ids in an entry row, a death row and a special death row.
enum BirthColumn { BirthEffect = 0, BirthSound = 3 };
enum DeathColumn { DeathEffect = 0, DeathSound = 3, SpecialDeathEffect = 1, SpecialDeathSound = 4 };

// Ids stand in whole, fractional and wrapped number columns. These overloads let the templates
// below read all four alike; a fraction is cut off, so 1001.9 gives 1001.
int WholeOf(int value) { return value; }
int WholeOf(float value) { return Truncate(value); }
int WholeOf(const XInt32& value) { return value.GetRawValue(); }
int WholeOf(const XFloat& value) { return Truncate(value.GetRawValue()); }

// These answer lists, so that a row which is too short simply gives no id.

template <class Number>
std::vector<int> IdAt(const std::vector<Number>& row, int index) {
  return index < CountOf(row) ? std::vector{WholeOf(row[index])} : std::vector<int>();
}

// Rows that are too short are left out, so the answer may have fewer entries than the table has
// rows: {{5, 1}, {7}, {9, 2}} at place 1 gives {1, 2}.
template <class Number>
std::vector<int> Column(const Rows<Number>& rows, int index) {
  std::vector<int> ids;
  for (const std::vector<Number>& row : rows) {
    if (index < CountOf(row)) ids.push_back(WholeOf(row[index]));
  }
  return ids;
}

/// One row of a table whose rows may name each other in a circle. Within one outermost visit, each counts once.
class Visit {
 public:
  Visit(std::unordered_set<int>& seen, int id)
      : _seen(seen), _isOutermost(seen.empty()), _isFirst(seen.insert(id).second) {}
  // Only the visit that found the set empty clears it. If buff 1 names 2 and 2 names 1, the set
  // grows to {1, 2}, the second visit to 1 is not the first and stops, and the set is emptied when
  // the outer visit to 1 ends. The object must therefore be a named local that outlives the
  // following.
  ~Visit() {
    if (_isOutermost) _seen.clear();
  }

  bool IsFirst() const { return _isFirst; }

 private:
  std::unordered_set<int>& _seen;
  // Has to stay declared before `_isFirst`. Members are initialised in this order, and `_isFirst`
  // inserts the id, after which the set would never look empty.
  bool _isOutermost;
  bool _isFirst;
};

}  // namespace

// Units

void CacheMgr::CacheHero(int heroId) {
  // Noted before the lookup, so a hero that leads back to itself through a skill's tree ends here.
  // Unlike a monster, a hero without a row is passed over without a log.
  if (!_cacheHeros.insert(heroId).second) return;
  const auto hero = ToolKits::GetHeroConfigByKeys(heroId);
  if (!hero) return;

  AddAudioId(hero->DieSound1);
  for (const int id : hero->Skill) CacheSkill(id);
  for (const int id : {hero->DieSkill, hero->PVPDieSkill}) {
    if (id > 0) CacheSkill(id);
  }
  // The chapter decides which tree is followed, so `SceneMgr` must already hold the right one. The
  // hero is not followed again if the chapter changes later without `ResetCacheData`.
  CacheTree(SceneMgr::inst().IsPVPChapter() ? hero->PVPAIBtree : hero->Btree);
  AddCacheToList(hero->Model, HeroModel);
  // Takes both ids or neither: a row needs at least four entries, even for the effect at place 0.
  // A monster's entry row is read place by place instead, so a short one can still give its
  // effect.
  if (CountOf(hero->Birth) > BirthSound) {
    AddAudioId(WholeOf(hero->Birth[BirthSound]));
    CacheEffect(WholeOf(hero->Birth[BirthEffect]));
  }
  for (const int id : hero->StarLvlEffect) CacheEffect(id);
}

void CacheMgr::CacheMonster(int monsterId) {
  // Zero stands for no monster. Noting the id first ends circles in which monsters call each other
  // through trees or bullets, and reports a missing row once until `ResetCacheData`.
  if (monsterId == 0 || !_cacheMonsters.insert(monsterId).second) return;
  const auto monster = GetConfigData<MonsterConfig>(monsterId);
  if (!monster) return Log::Error("MonsterConfig配表找不到 monsterId = {}", monsterId);

  CacheMonsterSounds(*monster);
  CacheMonsterEffects(*monster);
  for (const int id : monster->Drop) CacheDropGroup(id);
  for (const int id : monster->BornBuff) CacheBuff(id);
  for (const int id : monster->Skills) CacheSkill(id);
  if (monster->DieSkill > 0) CacheSkill(monster->DieSkill);
  CacheTree(monster->Btree);
  // The type only decides which component `LoadAsset` puts on the model.
  AddCacheToList(monster->Model, monster->Type == BattlerDefine::Summon ? SummonModel : MonsterModel);
}

// Kept apart from `CacheMonster` because `CacheMonsterSpawn` calls it again for monsters already
// followed.
void CacheMgr::CacheMonsterSounds(const MonsterConfig& monster) {
  for (const int id : IdAt(monster.Birth, BirthSound)) AddAudioId(id);
  for (const int id : Column(monster.DeadDisAppear, DeathSound)) AddAudioId(id);
  for (const int id : Column(monster.SpeDeadDisAppear, SpecialDeathSound)) AddAudioId(id);
}

void CacheMgr::CacheMonsterEffects(const MonsterConfig& monster) {
  for (const int id : Column(monster.SpeDeadDisAppear, SpecialDeathEffect)) CacheEffect(id);
  for (const int id : Column(monster.DeadDisAppear, DeathEffect)) CacheEffect(id);
  for (const int id : monster.BornEffect) CacheEffect(id);
  for (const int id : IdAt(monster.Birth, BirthEffect)) CacheEffect(id);
}

void CacheMgr::CacheRandomMonsters(int randomId) {
  const auto waves = GetConfigData<MonsterRandomConfig>(randomId);
  if (!waves) return Log::Error("MonsterRandomConfigDatas配表找不到 Id = {}", randomId);
  // Only the first number of each row is a monster's id to follow.
  for (const int id : Column(waves->MonsterID, 0)) CacheMonster(id);
}

void CacheMgr::CacheMonsterSpawn(int spawnId) {
  const auto spawn = GetConfigData<MonsterSpawnConfig>(spawnId);
  if (!spawn) return;
  CacheMonster(spawn->MonsterID);
  // Sounds are collected afresh in every run, also for a monster that has been followed before.
  if (const auto monster = GetConfigData<MonsterConfig>(spawn->MonsterID)) CacheMonsterSounds(*monster);
}

// A skill adds nothing itself: its effects, emitters and sounds come from the calls in its tree. A
// missing row is passed over in silence.
void CacheMgr::CacheSkill(int skillId) {
  if (const auto skill = GetConfigData<SkillConfig>(skillId)) CacheTree(skill->TreeID);
}

// Drops and items

void CacheMgr::CacheDropEffect(const DungeonConfig& dungeon) {
  for (const auto& [monsterType, groups] : dungeon.DropForMonster) {
    for (const int id : groups) CacheDropEffect(id);
  }
}

// Checks the row only to log a message of its own; `CacheDropGroup` looks it up again. Buff
// parameters reach this overload too.
void CacheMgr::CacheDropEffect(int id) {
  if (!GetConfigData<DropRandomConfig>(id)) {
    return Log::Error("战场掉落表配置了物品ID ={}但是DropRandomConfigDatas找不到改数据", id);
  }
  CacheDropGroup(id);
}

void CacheMgr::CacheDropGroup(int dropRandomId) {
  const auto group = GetConfigData<DropRandomConfig>(dropRandomId);
  if (!group) return Log::Error("DropRandomConfig配表找不到 id = {}", dropRandomId);
  // Groups can form circles, since an item in a group may itself offer a choice from a group. A
  // missing row is reported above before it can enter the set.
  const Visit visit(_seenDropGroups, dropRandomId);
  if (!visit.IsFirst()) return;

  for (const int dropId : Column(group->DropConfigID, 0)) {
    if (const auto drop = GetConfigData<DropConfig>(dropId)) {
      CacheItemEffect(WholeOf(drop->ItemCode));
    } else {
      Log::Error("DropConfigDatas配表找不到 ID = {}", dropId);
    }
  }
}

void CacheMgr::CacheDropSpawn(int spawnId) {
  const auto spawn = ConfigDataMgr::DropSpawnConfigDatas().GetOr(spawnId);
  // Follows only spawns that belong to the current scene's map and whose `Tag` is not 0.
  if (!spawn || spawn->Tag == 0 || spawn->MapID != SceneMgr::inst().Scene().MapID) return;
  const auto drop = GetConfigData<DropConfig>(spawn->dropID);
  // A missing drop row gives a null item as well, so the one test below covers both tables.
  const auto item = drop ? GetConfigData<ItemConfig>(WholeOf(drop->ItemCode)) : nullptr;
  if (!item) return;

  CachePickUpSounds(*item);
  if (static_cast<PropType>(item->Type) != PropType::Hero) {
    AddCacheToList(item->Model, Model);
  } else if (!item->Function.empty()) {
    // A hero item shows the hero's model, so the item's own is not listed. Only the model is
    // taken; `CacheItemEffect` follows the whole hero instead.
    if (const auto hero = ToolKits::GetHeroConfigByKeys(item->Function.front())) AddCacheToList(hero->Model, HeroModel);
  }
  for (const int id : item->Effect) CacheEffect(id);
}

void CacheMgr::CachePickUpSounds(const ItemConfig& item) {
  for (const int index : {0, 1}) {
    for (const int id : IdAt(item.PickUpSoundId, index)) AddAudioId(id);
  }
}

void CacheMgr::CacheItemEffect(int itemCode) {
  const auto item = GetConfigData<ItemConfig>(itemCode);
  if (!item) return;
  CachePickUpSounds(*item);
  AddCacheToList(item->Model, Model);
  for (const int id : item->Effect) CacheEffect(id);

  // What `Function` holds depends on the type: buff ids throughout, a hero or a drop group at
  // place 0, or a drop group at place 2. For `MulChooseMul`, {3, 1, 205} follows group 205, and
  // {3, 1} follows nothing.
  switch (static_cast<PropType>(item->Type)) {
    case PropType::Buff:
      for (const int id : item->Function) CacheBuff(id);
      break;
    case PropType::Hero:
      for (const int id : IdAt(item->Function, 0)) CacheHero(id);
      break;
    case PropType::ThreeChooseOne:
    case PropType::TwoChooseOne:
    case PropType::ThreeChooseOneAgain:
      for (const int id : IdAt(item->Function, 0)) CacheDropGroup(id);
      break;
    case PropType::MulChooseMul:
    case PropType::UnlimitedMulChooseMul:
    case PropType::MulChooseMulAgain:
    case PropType::MulGetBuild:
      for (const int id : IdAt(item->Function, 2)) CacheDropGroup(id);
      break;
    default:
      break;
  }
}

// Buffs

void CacheMgr::CacheBuff(int buffId) {
  const auto buff = GetConfigData<BuffConfig>(buffId);
  if (!buff) return Log::Error("缺少buff配置 id={}", buffId);
  // Merging and uniting buffs may name each other, and the visit ends such circles. A buff met
  // again later from another outermost row is followed anew.
  const Visit visit(_seenBuffs, buffId);
  if (!visit.IsFirst()) return;

  CacheBuffLayers(buffId);
  CacheBuffParameters(*buff);
  // A merge row holds the resulting id at place 1, so {{3, 88}} follows buff 88.
  for (const int id : Column(buff->BuffMerge, 1)) CacheBuff(id);
  for (const int id : Column(buff->BuffMerge2, 1)) CacheBuff(id);
  for (const auto& [stacks, buffIds] : buff->BuffUnite) {
    for (const int id : buffIds) CacheBuff(id);
  }
}

// Takes an id and looks the row up itself so that it fits the `follow` signature below. Effect
// type 13 uses it to take just the layer effects of another buff.
void CacheMgr::CacheBuffLayers(int buffId) {
  const auto buff = GetConfigData<BuffConfig>(buffId);
  if (!buff) return;
  for (const int id : buff->BuffLayerEffect) CacheEffect(id);
}

// Finds the ids by `EffectType`. Type 20 with {1, 2, 3, 47} follows buff 47, and type 8 with {0,
// 1001, 1002} follows emitters 1001 and 1002. A type that is not in the table follows nothing.
void CacheMgr::CacheBuffParameters(const BuffConfig& buff) {
  struct Lead {
    int effectType;
    /// The place of the id in `EffectData`.
    int index;
    void (CacheMgr::*follow)(int id);
    bool toTheEnd = false;
  };
  static constexpr Lead kLeads[] = {
      {9, 0, &CacheMgr::CacheSkill},       {10, 1, &CacheMgr::CacheSkill},        {51, 1, &CacheMgr::CacheEffect},
      {13, 1, &CacheMgr::CacheBuffLayers}, {32, 0, &CacheMgr::CacheBuff},         {24, 0, &CacheMgr::CacheBuff},
      {34, 1, &CacheMgr::CacheBuff},       {28, 1, &CacheMgr::CacheBuff},         {20, 3, &CacheMgr::CacheBuff},
      {14, 3, &CacheMgr::CacheBuff},       {8, 1, &CacheMgr::CacheEmitter, true}, {40, 2, &CacheMgr::CacheDropEffect},
  };
  for (const Lead& lead : kLeads) {
    if (lead.effectType != buff.EffectType) continue;
    // Runs once, or up to the end of the data for `toTheEnd`. Data shorter than `index` ends it
    // before the first step.
    for (int i = lead.index; i < CountOf(buff.EffectData) && (i == lead.index || lead.toTheEnd); ++i) {
      (this->*lead.follow)(WholeOf(buff.EffectData[i]));
    }
  }
}

// Effects, emitters and bullets

bool CacheMgr::CacheOptionalEffect(int effectId) {
  const auto effect = GetConfigData<EffectConfig>(effectId);
  if (!effect) return false;
  AddAudioId(effect->Sound);
  AddCacheToList(effect->Effect, Model);
  return true;
}

// For ids that ought to have a row: the same work as `CacheOptionalEffect`, with a log when it
// finds none.
void CacheMgr::CacheEffect(int effectId) {
  if (!CacheOptionalEffect(effectId)) Log::Error("技能特效，EffectConfigData表里找不到 id = {}", effectId);
}

void CacheMgr::CacheEmitter(int emitterId) {
  // Bullets name emitters in turn, so the id is noted before its bullet is followed. The note
  // lasts for the run, not just for the outermost row.
  if (!_cachedEmitters.insert(emitterId).second) return;
  const auto emitter = GetConfigData<EmitterConfig>(emitterId);
  if (!emitter) return Log::Error("行为树配置了，但是EmitterData表里找不到 id = {}", emitterId);
  CacheOptionalEffect(emitter->effectID);
  CacheBullet(emitter->BulletID);
}

void CacheMgr::CacheBullet(int bulletId) {
  if (!_cachedBullets.insert(bulletId).second) return;
  const auto bullet = GetConfigData<BulletConfig>(bulletId);
  if (!bullet) return;
  // Looked up before `countID` is tested, because the hit results further down depend only on the
  // row being there.
  const auto count = GetConfigData<CountConfig>(bullet->countID);

  // A bullet that hits nothing has its end buffs left out too, on purpose.
  if (bullet->countID > 0) {
    if (count) {
      for (const int id : Column(count->Buff, 1)) CacheBuff(id);
    }
    // Stands outside the test of `count`, so end buffs are followed even when a positive `countID`
    // has no row.
    for (const int id : Column(bullet->EndAddBuff, 1)) CacheBuff(id);
  }
  for (const int id : bullet->CallMonster) CacheMonster(id);
  // These columns may hold ids without a row, so nothing is logged for them.
  for (const int id : {bullet->effectID, bullet->destroyEffect, bullet->WarnEffect}) CacheOptionalEffect(id);
  if (count) CacheHitResults(*count);

  // Despite their names, both `associatedBullet` columns hold emitter ids: the first as rows with
  // the id at place 0, the second as a plain list.
  for (const int id : Column(bullet->associatedBullet, 0)) CacheEmitter(id);
  for (const int id : bullet->associatedBullet_1) CacheEmitter(id);
  for (const int id : bullet->HitCreateEmitter) CacheEmitter(id);
  for (const int id : bullet->EndCreateProp) CacheDropGroup(id);
}

void CacheMgr::CacheHitResults(const CountConfig& count) {
  for (const int id : {count.HitEffect_Single, count.CriticalEffect_Single}) {
    // Zero or less means no effect and would otherwise be logged as missing. The sounds need no
    // such test, since `AddAudioId` drops zero.
    if (id > 0) CacheEffect(id);
  }
  AddAudioId(count.HitSound1);
  AddAudioId(count.HitSound2);
}

}  // namespace darbi
