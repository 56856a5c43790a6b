// The spawner's props, effects and bullet visuals.
#include "arena/arena_mgr.h"
#include "arena/spawning/pooled_entity.h"
#include "arena/spawning/spawn_mgr.h"
#include "combat/rules/drop_filter.h"
#include "engine/base/log.h"
#include "engine/math/random.h"
#include "engine/media/animation/animator.h"
#include "foundation/config/records/drops.h"
#include "foundation/config/records/effects.h"
#include "foundation/config/records/heroes.h"
#include "foundation/config/records/items.h"
#include "foundation/config/records/units.h"
#include "foundation/toolkits/builders.h"
#include "foundation/toolkits/lookups.h"
#include "foundation/toolkits/weighted_picks.h"
#include "projectiles/audio/audio_mgr.h"
#include "projectiles/effects/effect_mgr.h"
#include "projectiles/effects/hit_effect.h"
#include "projectiles/props/prop.h"
#include "services/player/garden_mgr.h"
#include "units/control/leader.h"
#include "units/control/random_positions.h"
#include "units/hero.h"

namespace darbi {
namespace {

using ConfigDataMgr::GetConfigData;

/// Values of a drop group's `Type` and `ItemType`.
enum DropGroupType { WithoutRepeats = 2, Seeded = 4 };
enum DropGroupItems { Equipment = 1, Chips = 2 };

constexpr int kWeightColumn = 1;
constexpr float kDropHeight = 0.2f;
/// How far from its point a drop looks for walkable ground.
constexpr float kDropSearchRadius = 5;

/// A row that is missing is logged, and costs only what was to be spawned from it.
template <Record Row>
ConfigRef<Row> FindRow(int id) {
  ConfigRef<Row> row = GetConfigData<Row>(id);
  if (!row) Log::Error("{} has no row {}", RecordName<Row>(), id);
  return row;
}

/// The garden's chance of a second pass. Both draws are made for every group.
int DrawPasses(const DropRandomConfig& group) {
  // Drawn ahead of the condition, whose `&&` and `||` would skip a draw and so change the random
  // sequence for whatever draws next.
  const float equipmentDraw = Random::Value();
  const float chipDraw = Random::Value();
  // An addition of 0.25 doubles the passes when the draw lies below 0.25. Groups with another
  // `ItemType` get a single pass.
  const bool isDoubled =
      (group.ItemType == Equipment && GardenMgr::GetGardenAddition(GardenEffectType::ExtraEquipProp) > equipmentDraw) ||
      (group.ItemType == Chips && GardenMgr::GetGardenAddition(GardenEffectType::ExtraChipProp) > chipDraw);
  return isDoubled ? 2 : 1;
}

// A group without repeats takes its pick out of `rowsLeft`, so the caller has to pass the same
// list for all picks of one drop. The list must be the caller's own, as a weighted pick may
// shorten it too. An answer of 0 stands for no drop.
int PickDropId(const DropRandomConfig& group, Rows<XInt32>& rowsLeft) {
  if (group.Type == WithoutRepeats) return ToolKits::GetRandomIDAndRemove(rowsLeft);
  const std::vector<XInt32>* row = ToolKits::GetRandomID(rowsLeft, kWeightColumn);
  return row ? row->front().GetRawValue() : 0;
}

void PlayState(SceneObject& object, std::string_view state) {
  if (const auto animator = object.GetComponent<Animator>()) animator->Play(state);
}

// Id 0 means that no effect is wanted, so its missing row is not logged. `SpawnBullet` passes 0
// through and relies on this; the other two sort it out beforehand.
ConfigRef<EffectConfig> FindEffect(int effId) {
  ConfigRef<EffectConfig> row = GetConfigData<EffectConfig>(effId);
  if (!row && effId != 0) Log::Error("特效表中不存在该特效， effId = {}", effId);
  return row;
}

// A hidden effect still gets an object, the empty one, so that the callers need no second path.
// The pool's `Spawn` never answers none, which is why the handle is followed unchecked.
SceneObject& TakeVisual(int effId, const EffectConfig& row) {
  const bool isShown = ArenaMgr::ShowEffect() && !Contains(ArenaMgr::InvisibleEffects(), effId);
  ObjectPoolMgr& pool = ObjectPoolMgr::Instance();
  return isShown ? *pool.Spawn(row.Effect) : *pool.Spawn(ObjectPoolMgr::kEmptyEffect);
}

}  // namespace

// Props

int SpawnMgr::GetDropRandIdByLimit(Handle<Battler> battler, const Rows<XInt32>& dropConfigIds, bool isUseLrandom) {
  // Filtering comes before the pick, so a row whose condition fails takes no share of the weight:
  // of 30, 50 and 20 without the 50, the others are left with 60 and 40 percent.
  const Rows<int> rows = ToolKits::GetDropConfigIdByTrigger(battler, dropConfigIds);
  const std::vector<int>* row = rows.empty() ? nullptr : ToolKits::GetRandomID(rows, kWeightColumn, isUseLrandom);
  return row ? row->front() : 0;
}

void SpawnMgr::SpawnProp(int dropRandomId, Vec3 pos, float minD, float maxD, float degree, float range, int randId) {
  const auto group = FindRow<DropRandomConfig>(dropRandomId);
  if (!group) return;
  // A group with `Random` 3 and a second pass makes six picks. Each one starts from the full list
  // and checks the conditions against the leader's current hero, so the same drop may come up
  // again.
  for (int passes = DrawPasses(*group); passes > 0; --passes) {
    for (int i = 0; i < group->Random; ++i) {
      const Handle<Prop> prop =
          SpawnDrop(GetDropRandIdByLimit(Leader::Instance()->CurHero, group->DropConfigID, group->Type == Seeded));
      if (!prop) continue;
      prop->SetRandomDropGroupId(randId);
      prop->DropRandomId = dropRandomId;
      // The height of `pos` is not used: the search starts at `kDropHeight`.
      prop->Object().SetPosition(ToolKits::GetRandPos(Vec3(pos.x, kDropHeight, pos.z), minD, maxD, degree, range));
      prop->AddEffect();
    }
  }
}

void SpawnMgr::SpawnProp(int dropRandomId, Vec3 pos) {
  const auto group = FindRow<DropRandomConfig>(dropRandomId);
  if (!group) return;
  // A copy, since the picks remove rows and the config row must stay whole. It is made once,
  // outside the loop, because a new copy for each pick would bring back rows that were already
  // taken.
  Rows<XInt32> rowsLeft = group->DropConfigID;
  for (int i = 0; i < group->Random; ++i) {
    const Handle<Prop> prop = SpawnDrop(PickDropId(*group, rowsLeft));
    if (!prop) continue;
    prop->Object().SetPosition(ToolKits::GetRandPos(Vec3(pos.x, kDropHeight, pos.z), kDropSearchRadius));
    prop->AddEffect();
  }
}

// Stops an empty pick here, since `FindRow` would log id 0 as a missing row.
Handle<Prop> SpawnMgr::SpawnDrop(int dropId) { return dropId > 0 ? SpawnProp(FindRow<DropConfig>(dropId)) : nullptr; }

Handle<Prop> SpawnMgr::SpawnProp(ConfigRef<DropConfig> drapData) {
  if (!drapData) return nullptr;
  const int itemCode = drapData->ItemCode.GetRawValue();
  const auto item = GetConfigData<ItemConfig>(itemCode);
  if (!item) {
    Log::Error("ItemConfig 缺少ID:{}", itemCode);
    return nullptr;
  }
  // Counts drops by item code. The overload below does not count, so a caller that brings its own
  // item row leaves this number as it is.
  ++ArenaMgr::Instance()->dropItems.GetOrAdd(item->Code);
  return SpawnProp(std::move(drapData), item);
}

Handle<Prop> SpawnMgr::SpawnProp(ConfigRef<DropConfig> drapData, ConfigRef<ItemConfig> itemData) {
  if (!drapData || !itemData) return nullptr;
  // One of the two ids may be 0; only a pair of zeros is turned away.
  if (drapData->Id == 0 && itemData->Code == 0) {
    Log::Error("掉落报错:随机掉落ID 和 物品ID都为0 ");
    return nullptr;
  }

  const auto type = static_cast<PropType>(itemData->Type);
  ConfigRef<HeroConfig> hero;
  // A hero item shows the model of the hero that its first `Function` value names. The hero is
  // looked up before the pool is asked, so a row that names none leaves no object taken.
  if (type == PropType::Hero) {
    if (!itemData->Function.empty()) hero = ToolKits::GetHeroConfigByKeys(itemData->Function.front());
    if (!hero) {
      Log::Error("ItemConfig {}: Function names no hero", itemData->Code);
      return nullptr;
    }
  }

  // Only an idle object that is exactly a `Prop`, or nothing yet, is accepted, so the idle body of
  // a real hero with the same model is passed over.
  SceneObject& object = TakeModel<Prop>(hero ? hero->Model : itemData->Model);
  // An animator starts its default state when it wakes, so the pose comes after the move.
  object.SetParent(PropParent);
  if (hero) {
    ApplyModelScale(object, hero->ModelScale);
    PlayState(object, "Help");
  } else if (type == PropType::ReviveHero) {
    PlayState(object, "Die");
  }
  // Both rows are moved away here, so whatever is needed from them has to be read above.
  return BringToLife<Prop>(object, PropParent, std::move(drapData), std::move(itemData));
}

// Effects and bullet visuals

Handle<Effect> SpawnMgr::SpawnEffect(int effId, Handle<Entity> entity) {
  const auto row = effId == 0 ? nullptr : FindEffect(effId);
  if (!row) return nullptr;
  SceneObject& object = TakeVisual(effId, *row);
  object.SetParent(EffectLayer);
  // This effect is an object of the manager's own, and gets the pooled visual through `Init`. A
  // `HitEffect` is instead a component on the visual itself, and is found there again when the
  // visual is reused.
  const Handle<Effect> effect = EffectMgr::Instance().CreateEffect();
  effect->Init(row, object, entity);
  return effect;
}

Handle<HitEffect> SpawnMgr::SpawnHitEffect(int effId, Handle<Battler> attacker, Handle<Battler> entity,
                                           Handle<BaseBullet> bullet) {
  const auto row = effId == 0 ? nullptr : FindEffect(effId);
  if (!row) return nullptr;
  SceneObject& object = TakeVisual(effId, *row);
  object.SetParent(EffectLayer);
  const Handle<HitEffect> effect = object.GetOrAddComponent<HitEffect>();
  // `Init` takes the unit that is hit before the attacker, the reverse of this method's
  // parameters.
  effect->Init(row, entity, attacker, bullet);
  // The sound plays at the unit that is hit; without one there is no place for it, and it is left
  // out.
  if (entity) AudioMgr::Play(row->Sound, entity->Position());
  return effect;
}

Handle<SceneObject> SpawnMgr::SpawnBullet(int effId, Handle<Battler> battler) {
  const auto row = FindEffect(effId);
  if (!row) return nullptr;
  // The size and the hang point are worked out before `TakeVisual`, so that if either raises, no
  // object has left the pool.
  const Vec3 size = ToolKits::GetVector3(row->Size, "EffectConfig", effId, "Size");
  Handle<SceneObject> hangPoint;
  if (row->BindPointID != 0 && battler) {
    hangPoint =
        battler->GetHangPoint(ConfigDataMgr::RequireConfigData<BindPointConfig>(row->BindPointID)->BindPointName);
  }

  SceneObject& object = TakeVisual(effId, *row);
  if (hangPoint) object.SetPosition(hangPoint->Position());
  // The hang point's own scale counts too: a size of 2 at a hang point scaled to 0.5 gives 1.
  // Without a hang point the visual gets the plain size, and its position is not set here.
  object.SetLocalScale(hangPoint ? size * hangPoint->LocalScale() : size);
  object.SetParent(BulletLayer);
  if (battler) AudioMgr::Play(row->Sound, battler->Position());
  return object;
}

// Switches the layer and not the effects, whose own active flags stay as they are. Spawning goes
// on under a hidden layer.
void SpawnMgr::ShowEffectLayer(bool show) { EffectLayer->SetActive(show); }

void SpawnMgr::ShowBulletLayer(bool show) { BulletLayer->SetActive(show); }

}  // namespace darbi
