/*
 * Brings the record types together and sorts them into two compile-time lists, which other code
 * expands to one piece of code for each type. The data manager's registry makes a cache for each
 * type in `GameRecords`; a type in `OtherRecords` has none, so looking it up by id logs an error
 * and gives null. Moving a type between the lists therefore changes whether it can be looked up.
 * The order of `GameRecords` matters too, because the script bindings use a type's index as its
 * position in that list.
 */
#pragma once

#include "foundation/config/records/drops.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/effects.h"
#include "foundation/config/records/equipment.h"
#include "foundation/config/records/game_modes.h"
#include "foundation/config/records/garden.h"
#include "foundation/config/records/heroes.h"
#include "foundation/config/records/items.h"
#include "foundation/config/records/maps.h"
#include "foundation/config/records/monsters.h"
#include "foundation/config/records/projectiles.h"
#include "foundation/config/records/settings.h"
#include "foundation/config/records/shop.h"
#include "foundation/config/records/skills.h"
#include "foundation/config/records/texts.h"
#include "foundation/config/records/translations.h"
#include "foundation/config/records/units.h"

namespace darbi {

// Carries types and no data. An empty object of it is passed to a function template, which deduces
// the types from it and expands them in order, without creating a record. In `GameRecords`,
// `HeroConfig` is at position 0, `HeroLevelConfig` at 1 and `HeroStarConfig` at 2, and a table
// built by such an expansion has its entries at the same positions.
template <class... T>
struct RecordList {};

/// The record types that the data manager looks up.
using GameRecords =
    RecordList<HeroConfig, HeroLevelConfig, HeroStarConfig, HeroAttConfig, HeroQualityTittle, HeroTypeMark, PlayerLevel,
               MonsterConfig, MonsterAttConfig, MonsterRandomConfig, MonsterSpawnConfig, TeamPositionConfig,
               PVPPositionConfig, ActionConfig, BindPointConfig, StateConfig, HitSuffer, SkillConfig, BuffConfig,
               CountConfig, ExpressionConfig, FindTargetConfig, TriggerConfig, BulletConfig, EmitterConfig,
               EffectConfig, EffectReplaceConfig, Shake, SoundConfig, SoundTurnConfig, DungeonConfig, DungeonInfo,
               InfiniteFightConfig, SceneConfig, SceneLightConfig, MapTriggerZone, DropConfig, DropRandomConfig,
               DropSpawnConfig, ItemConfig, ToolConfig, ToolRandomConfig, GardenPlants, CommonTextConfig,
               SystemTipConfig, ErrorCodeConfig, LanguageConfig, Commondefine, MainUIIconConfig>;

/// Those that a table file may hold besides. A new type has to be in one of the two lists.
using OtherRecords =
    RecordList<MonsterEncryptAttConfig, PVPAttrConfig, ConditionConfig, InfiniteBaseConfig, InfiniteMonsterConfig,
               WorldBossConfig, GoldDungeon, ExploreDungeonMain, ExploreDungeonGold, ExploreDungeonPark,
               PlayerItemConfig, Equip, EquipBuff, EquipStrengthen, MallGoodsConfig, ADorPayConfig, AdNoticeConfig,
               BattlePassBaseConfig, BattlePassLevelConfig, PlantConfig, CampBuildings, CampBuildingUpgrade,
               CampBuildingEffect, SystemUnlock, ResPro, ToolConfig_Cn, ToolConfig_En, ToolConfig_In, ToolConfig_Th,
               Equip_Cn, Equip_En, Equip_In, Equip_Th, EquipBuff_Cn, EquipBuff_En, EquipBuff_In, EquipBuff_Th,
               GardenPlants_Cn, GardenPlants_En, GardenPlants_In, GardenPlants_Th, CommonTextConfig_Cn,
               CommonTextConfig_De, CommonTextConfig_En, CommonTextConfig_In, CommonTextConfig_Pt, CommonTextConfig_Th,
               SystemTipConfig_Cn, SystemTipConfig_De, SystemTipConfig_En, SystemTipConfig_In, SystemTipConfig_Pt,
               SystemTipConfig_Th, ErrorCodeConfig_Cn, ErrorCodeConfig_De, ErrorCodeConfig_En, ErrorCodeConfig_In,
               ErrorCodeConfig_Pt, ErrorCodeConfig_Th, ErrorCodeConfig_Tn>;

}  // namespace darbi
