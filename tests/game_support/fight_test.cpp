/*
 * Brings up a logged-in game with a small fight, using tables, assets, scenes and scripts from the
 * sample content. The constructor merges the table rows and installs them once, adds assets,
 * scenes, trees and the interface, then runs the scripts, logs in and picks the squad. Rows are
 * kept as JSON by table and id, so a later SetRows or SetHero can change single fields and install
 * the tables again. LoadFight and StartFight then run frames until the arena has been replaced and
 * its entry sequence is over, and fail with the logged messages if that does not happen in time.
 */
#include "tests/game_support/fight_test.h"

#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "engine/media/audio/audio_clip.h"
#include "engine/media/render/material.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_surface.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/monsters.h"
#include "foundation/config/table_json.h"
#include "game.h"
#include "sample_paths.h"
#include "startup/assets/scene_loader.h"
#include "startup/lua/data_transfer.h"
#include "tests/game_support/interface.h"
#include "tests/startup/test_package.h"
#include "units/control/leader.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi::test {
namespace {

constexpr char kBundle[] = "Fight";
/// The pre-loader asks for this hero in every fight.
constexpr int kPreloadedHero = 20;

std::filesystem::path Content(std::string_view name) { return std::filesystem::path(kFightContent) / name; }

// Parsed on first use and shared by all later tests of the process, so it is handed out as const.
const Json& RowDefaults() {
  static const Json defaults = Json::Parse(Files::Read(Content("row_defaults.json")));
  return defaults;
}

/// Baking takes longer than all the rest of a test's start.
const std::string& BakedField() {
  // The static keeps the baked text for the whole process, so only the first test that needs it
  // pays for the bake.
  static const std::string mesh =
      ToJsonText(BakeNavMesh(FromJsonText<NavGeometry>(Files::Read(Content("navigation/FieldMesh.json")))));
  return mesh;
}

/// What the pre-loader asks for by name, whatever the tables say.
void AddFixedAssets(TestPackage& package) {
  const std::string baked = R"({"name": "Baked", "children": [{"components": [{"class": "MeshRenderer"}]}]})";
  package.Add(AssetType<Template>::kKind, "item_yingxin", baked, kBundle);
  package.Add(AssetType<Shader>::kKind, "NaiveGaussian", "", kBundle);
  // For each model this gives one template, such as "Monster02_MarrowsB_Opt", and 14 materials
  // without the "_Opt", such as "Monster02_MarrowsB_Attack.animMap".
  for (const std::string model : {"Monster02_MarrowsB", "Monster02_MarrowsC"}) {
    package.Add(AssetType<Template>::kKind, model + "_Opt", baked, kBundle);
    for (const char* animation : {"Attack", "Attack2", "Born", "Damage", "Die", "Die2", "Die3", "Die4", "Fast", "Idle",
                                  "None", "Run", "Stun", "Walk"}) {
      package.Add(AssetType<Material>::kKind, fmt::format("{}_{}.animMap", model, animation), "{}", kBundle);
    }
  }
}

// Each file in the "templates" folder becomes a template named after the file without its
// extension, so a new one needs no change here.
void InstallAssets() {
  TestPackage package;
  for (const auto& file : std::filesystem::directory_iterator(Content("templates"))) {
    package.Add(AssetType<Template>::kKind, file.path().stem().string(), Files::Read(file.path()), kBundle);
  }
  package.Add(AssetType<NavMesh>::kKind, "FieldMesh", BakedField(), kBundle);
  package.Add(AssetType<AudioClip>::kKind, "Beep", R"({"Length": 0.5})", kBundle);
  AddFixedAssets(package);
  package.Install();
}

// A tree node that waits a million seconds, over eleven days, so that a tree ending in it does not
// finish during a test.
std::string Forever() { return TreeNode("Wait", TreeSetting("Seconds", "1000000")); }

}  // namespace

FightTest::FightTest() : AccountTest(InstallGame) {
  const Json standardTables = Json::Parse(Files::Read(Content("tables.json")));
  // MergeRows only stores the rows. The one installation after the heroes are merged covers them
  // all, as each installation writes and loads every table.
  for (const auto& [table, rows] : standardTables.AsObject()) MergeRows(table, rows.AsArray());
  for (const int heroId : {kHero, kSecondHero, kPreloadedHero}) MergeHero(heroId, Json::Object());
  tables->Install();

  InstallAssets();
  AddScene("MapField", Files::Read(Content("scenes/MapField.json")));
  for (const char* name : {"Empty", "FightToLobby", "Lobby", "Login"}) AddScene(name, R"({"objects": []})");
  SceneLoader::Instance().Init();
  OfferTree("Idle", "AiController", Forever());
  // An empty sequence: the skill tree exists but has nothing to run.
  OfferTree("NoSkill", "SkillController", TreeNode("Sequence", ""));
  SetLevelTree("");
  LoadInterface();

  RunLua(Files::Read(Content("scripts.lua")));
  for (const int slot : {1, 2, 5, 7, 10}) RecordEvents(slot);
  LogInQuietly();
  SetSquad({kHero, kSecondHero});
}

// Lays the given fields over what is stored for each row and passes on the whole row. Put replaces
// a record as a whole, so handing it only the changed fields would lose the others. The tables
// still have to be installed afterwards.
void FightTest::MergeRows(std::string_view table, const Json::Array& rows) {
  const RecordType& type = *TableKey::Parse(table).type;
  const Json* defaults = RowDefaults().Find(table);
  Json::Array merged;
  for (const Json& row : rows) {
    // The key field has a different name from table to table, such as "KeyID", "NID" or "Code".
    // Reading the row as a table of one lets the record type find the id.
    const int id = ReadAt(table, [&] { return TableFromJson(type, Json::Array{row}); }).begin()->first;
    Json& stored = _rows.GetOrAdd(std::string(table)).GetOrAdd(id);
    // Defaults go in only when the row is new. Applied on a later change, they would overwrite
    // fields that a test has already set.
    if (stored.IsNull() && defaults) stored = *defaults;
    for (const auto& [field, value] : row.AsObject()) stored.Set(field, value);
    merged.push_back(stored);
  }
  tables->Put(table, std::move(merged));
}

// For hero 101 the level row has the key 101, and the star and ratio rows have 1011, 1012 and
// 1013. Called again for the same hero, it rewrites only the keys, ids and stars of those rows, so
// other changes to them stay.
void FightTest::MergeHero(int heroId, Json fields) {
  const auto row = [&](const char* key, int id) { return Json::Object{{key, id}, {"ID", heroId}}; };
  // Both ids are set over whatever the caller's fields say.
  fields.Set("KeyID", heroId);
  fields.Set("ID", heroId);
  MergeRows("HeroConfig", {fields});
  MergeRows("HeroLevelConfig", {row("KeyID", heroId)});
  for (int star = 1; star <= 3; ++star) {
    Json starRow = row("KeyID", heroId * 10 + star);
    Json ratioRow = row("NID", heroId * 10 + star);
    starRow.Set("StarLv", star);
    ratioRow.Set("StarLvl", star);
    MergeRows("HeroStarConfig", {starRow});
    MergeRows("HeroAttConfig", {ratioRow});
  }
}

void FightTest::SetRows(std::string_view table, std::string_view jsonRows) {
  MergeRows(table, Json::Parse(jsonRows).AsArray());
  tables->Install();
}

void FightTest::SetHero(int heroId, std::string_view jsonFields) {
  MergeHero(heroId, Json::Parse(jsonFields));
  tables->Install();
}

void FightTest::SetSquad(std::initializer_list<int> heroIds) {
  Data().SelectedHeros.clear();
  // Leaves group 1 alone and empty. Enlist then fills it in the order of the ids, which decides
  // each hero's place.
  Data().LastSceneHeros = {{1, {}}};
  for (const int heroId : heroIds) Enlist(heroId);
}

FightHeroData& FightTest::Enlist(int heroId, int group) {
  // The rows have to be there before the record is made for a fight; a hero that has them keeps
  // them as they are.
  if (!_rows.At("HeroConfig").Contains(heroId)) SetHero(heroId);
  Roster& roster = Data().LastSceneHeros.GetOrAdd(group);
  const auto hero = std::make_shared<FightHeroData>(heroId, 1, 1, 1000, 1000, 100, nullptr);
  hero->GroupId = static_cast<uint8_t>(group);
  // The roster does not hold the new hero yet, so its size is the number of heroes before it: the
  // third gets position 2 and order 3.
  hero->Pos = static_cast<uint8_t>(roster.size());
  hero->Order = static_cast<uint8_t>(roster.size() + 1);
  hero->TeamIndex = 1;
  // Attack, speed, turning speed and attack speed.
  hero->BaseAttrData = {{3, 100}, {5, 5}, {6, 720}, {7, 1}};
  hero->Crit = 2;
  hero->Movespd_pct = hero->Extrahurt = hero->SubHurt = 1;
  roster.push_back(hero);

  // This list gets a copy, made now. Changes through the returned reference reach the record in
  // the roster, not this one.
  if (group == 1) Data().SelectedHeros.push_back(*hero);
  Data().GroupEnergyData.GetOrAdd(group);
  Data().GroupMechaEnergyData.GetOrAdd(group);
  return *hero;
}

void FightTest::SetLevelTree(std::string_view nodes) {
  // The wait at the end keeps the sequence from finishing, so the nodes before it are not started
  // again.
  OfferTree("Level", "SceneController", TreeNode("Sequence", std::string(nodes) + Forever()));
}

void FightTest::AddTemplate(const std::string& name, std::string json) {
  TestPackage().AddTemplate(name, std::move(json)).Install();
}

void FightTest::LoadFight(int dungeonIdx) {
  // On a second load the arena of the last fight may still be the instance. Without the comparison
  // the wait could end at once, with the old arena.
  const Handle<ArenaMgr> previous = ArenaMgr::Instance();
  SceneMgr::inst().LoadChapter(kChapter, dungeonIdx);
  if (!RunUntil([&] { return ArenaMgr::Instance() && ArenaMgr::Instance() != previous; }, 1)) {
    Fail("the fight did not load: {}", ::testing::PrintToString(Logged()));
  }
  RunFrames();
}

void FightTest::StartFight(int dungeonIdx) {
  LoadFight(dungeonIdx);
  // The start time passes the creation time only when the fight proper begins, so this comparison
  // is the sign that the entry is over.
  if (!RunUntil([] { return Arena().FightStartTime > Arena().CreateStartTime; }, 5)) {
    Fail("the entry sequence did not end: {}", ::testing::PrintToString(Logged()));
  }
}

ArenaMgr& FightTest::Arena() { return Require(ArenaMgr::Instance(), "the arena"); }

Hero& FightTest::LeaderHero() { return Require(Leader::Instance()->CurHero, "the leader's hero"); }

Hero& FightTest::HeroOf(int heroId, int group) { return Require(Arena().GetHeroById(heroId, group), "the hero"); }

Monster& FightTest::SpawnMonster(int monsterId, Vec3 position) {
  Monster& monster =
      *SpawnMgr::Instance()->SpawnEnemy(ConfigDataMgr::RequireConfigData<MonsterConfig>(monsterId), position);
  // Sets the born position to the place of the spawn, so that both agree.
  monster.SetBornPos(position);
  return monster;
}

std::vector<std::string> FightTest::TakeCalls() {
  auto calls = Eval<std::vector<std::string>>("calls");
  // The list is replaced by a new table, not emptied, so scripts have to look up the global
  // `calls` each time they note something.
  RunLua("calls = {}");
  return calls;
}

}  // namespace darbi::test
