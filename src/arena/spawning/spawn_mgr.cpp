// The spawner's life, and its units.
#include "arena/spawning/spawn_mgr.h"

#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "arena/spawning/pooled_entity.h"
#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/math/random.h"
#include "engine/navigation/navigation.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/heroes.h"
#include "foundation/config/records/maps.h"
#include "foundation/config/records/monsters.h"
#include "foundation/config/records/skills.h"
#include "foundation/config/records/units.h"
#include "foundation/toolkits/builders.h"
#include "foundation/toolkits/lookups.h"
#include "foundation/toolkits/positions.h"
#include "foundation/toolkits/weighted_picks.h"
#include "services/player/game_data.h"
#include "services/player/player.h"
#include "units/control/battler_ctrl.h"
#include "units/control/leader.h"
#include "units/summon.h"
#include "units/tank.h"

namespace darbi {
namespace {

using ConfigDataMgr::GetConfigData;
using ConfigDataMgr::RequireConfigData;

constexpr Vec3 kFacingTheCamera{0, 180, 0};

/// The columns of a `Charposition` row.
enum StartColumn { StartX = 0, StartZ = 1, StartSpread = 3, StartWeight = 4 };

/// How far from the map's ground a place that a row sets may be, and still be taken for a place on the map.
constexpr float kGroundReach = 100;

constexpr float kTestSpawnSpread = 2;
constexpr int kTestColumnMonster = 1;
constexpr int kTestColumnLength = 10;
constexpr float kTestColumnSpacing = 2;

// The accessors of `SpawnMgr` hand out references into this, so a caller that assigns through one
// changes the value for everybody.
struct SpawnStatics {
  int16_t heroIdx = SpawnMgr::kFirstHeroIdx;
  int16_t monsterIdx = SpawnMgr::kFirstMonsterIdx;
  bool isAutoFlushEnemy = false;
  float lastTime = 0;
  float flushInterval = 5;
  int defaultFirstMapId = 10001;
};

/// A random point of the square round the origin, x drawn first.
Vec3 DrawOffset(float spread) {
  // Two statements, so that the order of the draws is plain and a given random sequence leads to
  // the same point.
  const float x = Random::Range(-spread, spread);
  const float z = Random::Range(-spread, spread);
  return {x, 0, z};
}

// A picked row with 10 and 20 as its place and 3 as its spread gives an x between 7 and 13 and a z
// between 17 and 23, at height 0. A map without a row to pick starts the squad at the origin.
Vec3 DrawStartPos(const SceneConfig& scene) {
  // The pick drops the weightless rows from its list, and the map's row is not the spawner's to change.
  Rows<float> rows = scene.Charposition;
  const std::vector<float>* row = ToolKits::GetRandomID(rows, StartWeight);
  if (!row) return Vec3(0);
  return Vec3((*row)[StartX], 0, (*row)[StartZ]) + DrawOffset((*row)[StartSpread]);
}

// "Monster02_MarrowsB" becomes "Monster02_MarrowsB_Opt" where the device supports instancing, and
// stays as it is elsewhere. The answer is also the path under which the pool files the object.
std::string ModelOf(const MonsterConfig& row) {
  const bool isInstanced = Device::Facts().supportsInstancing && Contains(SpawnMgr::kInstancedModels, row.Model);
  return isInstanced ? row.Model + SpawnMgr::kInstancedSuffix : std::string(row.Model);
}

// Heroes and vehicles share this. The turn and the scale come last because both are relative to
// the parent, which `BringToLife` sets. Without a row nothing is taken from the pool.
template <class Kind, class Data>
Handle<Kind> SpawnFriend(const ConfigRef<HeroConfig>& row, Handle<SceneObject> layer, Data data) {
  if (!row) return nullptr;
  SceneObject& object = TakeModel<Kind>(row->Model);
  const Handle<Kind> hero = BringToLife<Kind>(object, layer, std::move(data));
  object.SetLocalEulerAngles(kFacingTheCamera);
  ApplyModelScale(object, row->ModelScale);
  return hero;
}

// `Kind` picks the component class, while the caller sees a `Monster` either way. The row is read
// unchecked, so it must be there: `SpawnEnemy` makes sure of that first.
template <class Kind>
Handle<Monster> SpawnMonster(const ConfigRef<MonsterConfig>& row, Handle<SceneObject> layer, Vec3 bornPos) {
  SceneObject& object = TakeModel<Kind>(ModelOf(*row));
  // Before it wakes, so that its navigation agent starts from here.
  object.SetPosition(bornPos);
  const Handle<Monster> monster = BringToLife<Kind>(object, layer, row);
  ApplyModelScale(object, row->ModelScale);
  return monster;
}

/// Turns the hero as its seat in a fight between players says, and answers that seat's position, which is taken as it
/// is. A seat that is far from all of the map's ground is named: a hero there can never walk to a fight.
Vec3 TakePvpSeat(Hero& hero, const FightHeroData& heroData) {
  const auto seat = RequireConfigData<PVPPositionConfig>(heroData.Pos);
  // One row serves both sides: the player's own group reads the Friend fields, and every other
  // group the Enemy fields.
  const bool isOwn = heroData.GroupId == GameData::MasterHeroGroupId;
  hero.Object().SetEulerAngles({0, isOwn ? seat->FriendRotation : seat->EnemyRotation, 0});
  const std::string_view field = isOwn ? "FriendPos" : "EnemyPos";
  const std::vector<int>& place = isOwn ? seat->FriendPos : seat->EnemyPos;
  const Vec3 position = ToolKits::GetVector3(place, "PVPPositionConfig", heroData.Pos, field);
  SpawnMgr::NameOffTheGround(
      position, fmt::format("PVPPositionConfig row {}: {} [{}]", heroData.Pos, field, fmt::join(place, ", ")),
      "a hero");
  return position;
}

// Carries the cooldowns of the fight data over to a hero that has just been spawned, since it
// needs the hero's controller. A skill is overwritten only if the controller already lists it and
// its row has `IsResetCD` 1; the others keep what they have.
void InitHeroSkillCdTime(Hero& hero, const FightHeroData& heroData) {
  if (!heroData.SkillCdTime) return;
  for (const auto& [skillId, seconds] : *heroData.SkillCdTime) {
    XFloat* cooldown = hero.MyCtrl->SkillCdTime.Find(skillId);
    if (!cooldown) continue;
    const auto skill = GetConfigData<SkillConfig>(skillId);
    if (skill && skill->IsResetCD == 1) *cooldown = seconds;
  }
}

}  // namespace

// Both are defined here, where `Hero` is a complete type: `_placeholders` owns heroes through
// `unique_ptr`, and the header only declares the class.
SpawnMgr::SpawnMgr() = default;
SpawnMgr::~SpawnMgr() = default;

// Reads the handle that `OnCreate` stores. Unlike the pool's `Instance`, it makes nothing when
// there is none.
Handle<SpawnMgr> SpawnMgr::Instance() { return Global<Handle<SpawnMgr>>(); }
int16_t& SpawnMgr::HeroIdx() { return Global<SpawnStatics>().heroIdx; }
int16_t& SpawnMgr::MonsterIdx() { return Global<SpawnStatics>().monsterIdx; }
bool& SpawnMgr::IsAutoFlushEnemy() { return Global<SpawnStatics>().isAutoFlushEnemy; }

// Only reports: the position is not changed and the caller goes on. A place 90 units from the
// nearest ground passes, one at 110 is logged. Without a navigation mesh there is nothing to
// measure against, so nothing is said.
void SpawnMgr::NameOffTheGround(Vec3 position, std::string_view place, std::string_view what) {
  // A row sets a place on the ground plane only, and what stands there is put on the ground at whatever height that
  // lies: the reach is counted along the ground.
  if (Navigation::Mesh() && !Navigation::Mesh()->Locate(position, kGroundReach, kAllNavAreas)) {
    Log::Error("{} puts {} where no ground of the map is within {} units", place, what, kGroundReach);
  }
}
float& SpawnMgr::LastTime() { return Global<SpawnStatics>().lastTime; }
float& SpawnMgr::FlushInterval() { return Global<SpawnStatics>().flushInterval; }
int& SpawnMgr::DefaultFirstMapId() { return Global<SpawnStatics>().defaultFirstMapId; }

void SpawnMgr::OnCreate() {
  Global<Handle<SpawnMgr>>() = this;
  // A field's name is also the name of its child object. A layer comes from the template, else
  // from a child of that name, else it is created, so that none is empty afterwards. The spawn
  // methods and `ShowEffectLayer` use the layers without a check.
  ForEachField(*this, [this](std::string_view name, Handle<SceneObject>& layer) {
    if (!layer) layer = Object().Find(name);
    if (!layer) layer = SceneObject::Create(std::string(name), Object());
  });

  const PlayerData& player = Player::Inst().Data;
  // The types are written with their namespace because the members of the same name hide them
  // inside this class.
  DungeonInfo = RequireConfigData<darbi::DungeonInfo>(player.CurChapterId());
  // `CurDungeonIdx` is a place in the chapter's list of dungeons, not a dungeon's id; the id is
  // what the list holds there.
  DungeonConfig = RequireConfigData<darbi::DungeonConfig>(
      At(DungeonInfo->Needdungeon, player.CurDungeonIdx, "DungeonInfo.Needdungeon"));
  FixAttr = DungeonConfig->FixAttr;
  // Worked out once: a later change to `FixAttr` does not carry over to this flag.
  IsFixAttr = !FixAttr.empty();
}

// The squad

bool SpawnMgr::Init() {
  // Has to come before the spawning, since `SpawnLiveHero` places each hero relative to
  // `_startHeroPos`.
  RelivePos = _startHeroPos = DrawStartPos(SceneMgr::inst().Scene());
  return SpawnSceneHero();
}

bool SpawnMgr::SpawnSceneHero() {
  // A copy, since the scripts hear of each arrival and may change the rosters.
  const Rosters rosters = Player::Inst().Data.CurrentSceneHeros();
  const Roster* own = rosters.Find(GameData::MasterHeroGroupId);
  // Without heroes of the player's own nothing is spawned, not even the other groups, and that
  // does not count as a failure.
  if (!own || own->empty()) return true;
  for (const auto& [groupId, roster] : rosters) {
    std::string fault;
    for (const auto& heroData : roster) {
      try {
        SpawnAHero(heroData);
      } catch (const std::exception& error) {
        // A hero that fails costs only itself, and the loop goes on. The first message is kept, to
        // give the reason if the whole side turns out to be empty.
        ReportFailure(error);
        if (fault.empty()) fault = error.what();
      }
    }
    // A side of which no hero could be made leaves a fight that cannot be fought out: its start fails, once, named.
    const auto* made = ArenaMgr::Instance()->AllHeroDic.Find(groupId);
    // An error alone does not end the start; the group's table must be empty too. The placeholders
    // of `AddDeadHero` count as entries, so a side with one dead hero goes on even if its living
    // ones failed.
    if (!fault.empty() && (!made || made->empty())) {
      const SceneMgr& scenes = SceneMgr::inst();
      std::string line = fmt::format("no hero of group {} could be made ({}), so DungeonConfig row {} does not start",
                                     groupId, fault, scenes.DungeonData ? scenes.DungeonData->ID : 0);
      SceneMgr::inst().AbandonStart(std::move(line));
      // Leaves at once, so that no further group is spawned after the start has been abandoned.
      return false;
    }
  }
  return true;
}

void SpawnMgr::SpawnAHero(const std::shared_ptr<FightHeroData>& heroData) {
  // Exactly 0 counts as dead.
  if (heroData->Hp > 0) {
    SpawnLiveHero(heroData);
  } else {
    AddDeadHero(heroData);
  }
}

// The row is empty until `OnCreate` has loaded it, and until then the answer is no.
bool SpawnMgr::IsPvp() const { return DungeonInfo && PlayerData::IsPVPDungeon(DungeonInfo->Type); }

bool SpawnMgr::IsInSquad(const FightHeroData& heroData) const {
  const auto row = ToolKits::GetHeroConfigByKeys(heroData.Id);
  return row && (IsPvp() || row->Type != BattlerDefine::Tank);
}

void SpawnMgr::SpawnLiveHero(const std::shared_ptr<FightHeroData>& heroData) {
  if (!IsInSquad(*heroData)) return;
  // The handle can be followed without a check: `SpawnHero` gives none only for a hero without a
  // row, and `IsInSquad` has just ruled that out.
  Hero& hero = *SpawnHero(heroData);
  // A seat between players is an absolute place. Otherwise the hero's offset is added to the
  // squad's start and walkable ground is looked for: a start of (10, 0, 20) and an offset of (1.4,
  // 0, 0) ask for (11.4, 0, 20).
  const Vec3 position = IsPvp() ? TakePvpSeat(hero, *heroData)
                                : ToolKits::FindClosestWalkablePos(_startHeroPos, _startHeroPos + hero.OffsetPos);
  hero.Order = heroData->Order;
  hero.SetBornPos(position);
  InitHeroSkillCdTime(hero, *heroData);
}

void SpawnMgr::AddDeadHero(const std::shared_ptr<FightHeroData>& heroData) {
  // Comes before the squad check, so the cooldowns also go for a hero that is then left out. With
  // the table empty, `InitHeroSkillCdTime` finds nothing to carry over if the same data is spawned
  // later.
  if (heroData->SkillCdTime) heroData->SkillCdTime->Clear();
  if (!IsInSquad(*heroData)) return;

  // No pooled object is taken for a dead hero. Each placeholder has an allocation of its own, so
  // the reference stays good while the vector grows.
  Hero& placeholder = *_placeholders.emplace_back(std::make_unique<Hero>());
  placeholder.ID = placeholder.HeroId = heroData->Id;
  // A negative maximum is entered as 0.
  placeholder.SetMaxHp(std::max(heroData->MaxHp, 0.0));
  placeholder.Power = heroData->Power;
  placeholder.Level = heroData->Level;
  placeholder.StarLv = heroData->StarLv;
  placeholder.GroupId = heroData->GroupId;
  placeholder.Order = heroData->Order;

  ArenaMgr& arena = *ArenaMgr::Instance();
  // A dead hero is entered twice: its data among the dead of its group, and its placeholder under
  // its id in the table that `SpawnSceneHero` checks for an empty side.
  arena.GetDeadHeros(heroData->GroupId).push_back(heroData);
  arena.AllHeroDic.GetOrAdd(heroData->GroupId).Set(heroData->Id, placeholder);
}

// Units

Handle<Hero> SpawnMgr::SpawnHero(std::shared_ptr<FightHeroData> heroData) {
  // Missing data raises here, whereas `SpawnTank` answers none for it. A missing row gives none in
  // both.
  return SpawnFriend<Hero>(ToolKits::GetHeroConfigByKeys(Require(heroData, "the hero's data").Id), FriendParent,
                           heroData);
}

// Here the hero is initialised from its row alone, without any fight data.
Handle<Hero> SpawnMgr::SpawnHero(ConfigRef<HeroConfig> data) { return SpawnFriend<Hero>(data, FriendParent, data); }

Handle<Hero> SpawnMgr::SpawnHero(int heroId, int /*starLv*/) {
  return SpawnHero(ToolKits::GetHeroConfigByKeys(heroId));
}

Handle<Tank> SpawnMgr::SpawnTank(std::shared_ptr<FightHeroData> tankData) {
  return tankData ? SpawnFriend<Tank>(ToolKits::GetHeroConfigByKeys(tankData->Id), FriendParent, tankData) : nullptr;
}

Handle<Monster> SpawnMgr::SpawnEnemy(ConfigRef<MonsterConfig> data, Vec3 bornPos) {
  // The check comes before anything is taken from the pool. The type also decides which idle
  // objects will do, since `CanBecome` accepts only the exact class.
  if (Require(data, "the monster's row").Type == BattlerDefine::Summon) {
    return SpawnMonster<Summon>(data, EnemyParent, bornPos);
  }
  return SpawnMonster<Monster>(data, EnemyParent, bornPos);
}

Handle<Monster> SpawnMgr::SpawnEnemy(ConfigRef<MonsterConfig> data, int monsterGroupId, int spawnId, Vec3 bornPos) {
  const Handle<Monster> monster = SpawnEnemy(std::move(data), bornPos);
  // Both ids are set after the monster's `Init` has run, so `Init` cannot rely on them.
  monster->SetMonsterGroupId(monsterGroupId);
  monster->SetSpawnId(spawnId);
  return monster;
}

// For the developers

void SpawnMgr::OnFrame() {
  // With the defaults, 0 and 5, the first monster comes in the first frame later than second 5. If
  // that is at 5.02, the next one is due after 10.02. Switched on after a long pause, it spawns in
  // the next frame.
  if (!IsAutoFlushEnemy() || !(Time::Now() - LastTime() > FlushInterval())) return;
  // Stamped before the spawn, so that one that raises is tried again after a full interval and not
  // in every frame.
  LastTime() = Time::Now();
  TestSpawnEnemy(DefaultFirstMapId());
}

Handle<Monster> SpawnMgr::TestSpawnEnemy(int monsterId) {
  const Vec3 position = Leader::Instance()->Object().Position() + DrawOffset(kTestSpawnSpread);
  const Handle<Monster> monster = SpawnEnemy(RequireConfigData<MonsterConfig>(monsterId), position);
  // `SpawnEnemy` has only moved the object; the born position is left to its caller, which is this
  // method.
  monster->SetBornPos(position);
  return monster;
}

void SpawnMgr::TestFixedSpawnEnemy() {
  // Counts the calls: the first column stands at x 0, the second at x 2, each with z from 0 to 18.
  // These are places within `EnemyParent`, turned into world positions because `SpawnMonster` sets
  // the position before the object gets its parent.
  const auto column = static_cast<float>(_curWidth++);
  for (int i = 0; i < kTestColumnLength; ++i) {
    const Vec3 place = Vec3(column, 0, i) * kTestColumnSpacing;
    SpawnEnemy(RequireConfigData<MonsterConfig>(kTestColumnMonster), EnemyParent->TransformPoint(place))
        ->Object()
        .SetLocalEulerAngles(kFacingTheCamera);
  }
}

}  // namespace darbi
