/*
 * Takes the game from a chosen chapter or dungeon into its map, and back to the lobby when a start
 * fails. A start finds the config rows, draws or recalls a scene and runs a routine that loads it
 * behind the loading view, preloads its cache and creates the arena. The routine goes on over
 * later frames and reads the kept rows, so they have to be set before it begins. A fault in the
 * first steps is raised, while a scene or leader found missing in the routine is logged; both end
 * in `FailStart`.
 */
#include "arena/flow/scene_mgr.h"

#include "arena/arena_mgr.h"
#include "arena/flow/stored_json.h"
#include "arena/spawning/cache_mgr.h"
#include "engine/base/text.h"
#include "engine/math/random.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"
#include "engine/script/value.h"
#include "engine/widgets/packages/packages.h"
#include "engine/widgets/root.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/maps.h"
#include "foundation/config/records/texts.h"
#include "services/game_setting.h"
#include "services/log/log_x_manager.h"
#include "services/net/messages/requests.h"
#include "services/net/network_mgr.h"
#include "services/player/game_data.h"
#include "services/player/player.h"
#include "startup/assets/res_mgr.h"
#include "startup/assets/scene_loader.h"
#include "startup/lua/data_transfer.h"
#include "ui/lobby/lobby_mono.h"
#include "units/control/anim_map_ctrl.h"
#include "units/control/leader.h"

namespace darbi {
namespace {

constexpr int kFallbackSceneId = 1;

/// The first row whose running sum reaches the draw wins, on purpose: so a draw of 0 takes the first row, whatever its
/// weight.
int DrawSceneId(const DungeonConfig& dungeon) {
  const auto weightOf = [&dungeon](const std::vector<int>& row) {
    if (row.size() < 2) [[unlikely]] {
      Fail("DungeonConfig {}: a row of MapID needs two numbers, a scene and a weight, and has {}", dungeon.ID,
           row.size());
    }
    return row[1];
  };
  int total = 0;
  for (const auto& row : dungeon.MapID) total = WrappingAdd(total, weightOf(row));
  // With the rows {11, 30} and {12, 70} the total is 100: a draw of 30 stops at the first row,
  // because 30 >= 30, and a draw of 31 goes on to the second, whose running sum is 100.
  const int draw = Random::Range(0, total);
  int sum = 0;
  for (const auto& row : dungeon.MapID) {
    sum = WrappingAdd(sum, weightOf(row));
    if (sum >= draw) return row.front();
  }
  // An empty MapID ends up here. With rows whose weights are not negative the last running sum
  // equals the total, so the loop has already returned.
  return kFallbackSceneId;
}

/// The device remembers the draw until the server has answered the dungeon's end, so leaving does not draw again.
ConfigRef<SceneConfig> ChooseScene(const DungeonConfig& dungeon) {
  PlayerData& data = Player::Inst().Data;
  const std::string& key = GameData::Values().LastMapID;
  // The stored table holds scene ids by dungeon id, so a new draw is added to what was read and
  // the whole is written back; a fresh table would forget the other dungeons.
  auto memory = ReadStoredJson<OrderedMap<int, int>>(key, data.GetUserData<std::string>(key));
  if (const int* remembered = memory.Find(dungeon.ID)) {
    if (auto scene = ConfigDataMgr::GetConfigData<SceneConfig>(*remembered)) return scene;
    Log::Error("The stored \"{}\" names scene {}, which SceneConfig does not have", key, *remembered);
  }
  // Also reached when the remembered scene has no row: the new draw then replaces that entry. It
  // is stored before its own row is checked, so the next start may find it, report it above and
  // draw again.
  const int sceneId = memory.Set(dungeon.ID, DrawSceneId(dungeon));
  data.SetUserData(key, ToJsonText(memory));
  auto scene = ConfigDataMgr::GetConfigData<SceneConfig>(sceneId);
  if (!scene) Fail("DungeonConfig row {}: MapID: SceneConfig has no row {}", dungeon.ID, sceneId);
  return scene;
}

void LogSecondsSince(float start, std::string label) {
  LogXManager::Log(LogLevel::LogLevelInfo, {std::move(label), Text::Fixed(Time::RealNow() - start, 4)});
}

void StartPreloading(const SceneConfig& scene) {
  CacheMgr::Instance().StartCache(scene.SceneAiTree, nullptr, true);
  const auto& boss = Player::Inst().Data.WorldBossData;
  if (const int bossId = boss ? static_cast<int>(boss->curWorldBossId) : 0) CacheMgr::Instance().CacheMonster(bossId);
}

void CreateArena() {
  GameSetting::LoadAutoSkillData();
  Require(ResMgr::Load<Template>("Arena"), "the template \"Arena\"").Instantiate()->Name = "Arena";
  GameSetting::SetTimeScale(ArenaMgr::TimeScale());
}

}  // namespace

SceneMgr& SceneMgr::inst() { return KeptInstance<SceneMgr>("SceneManager"); }

const DungeonInfo& SceneMgr::Chapter() const { return Require(ChapterData, "the loaded chapter"); }
const DungeonConfig& SceneMgr::Dungeon() const { return Require(DungeonData, "the loaded dungeon"); }
const SceneConfig& SceneMgr::Scene() const { return Require(SceneData, "the loaded map"); }

int SceneMgr::ChapterId() const { return ChapterData ? ChapterData->ID : 0; }
int SceneMgr::ChapterType() const { return ChapterData ? ChapterData->Type : 0; }
int SceneMgr::DungeonId() const { return DungeonData ? DungeonData->ID : 0; }
bool SceneMgr::IsPVPChapter() const { return PlayerData::IsPVPDungeon(ChapterType()); }

bool SceneMgr::IsFirstDungeonOfChapter() const { return Player::Inst().Data.CurDungeonIdx == 0; }

bool SceneMgr::IsLastDungeonOfChapter() const {
  // The index counts from 0: with three entries in Needdungeon, the last dungeon is index 2.
  // `LoadDungeon` changes neither the index nor the chapter.
  return !ChapterData || CountOf(ChapterData->Needdungeon) - 1 == Player::Inst().Data.CurDungeonIdx;
}

// Lets go of the three rows only; DungeonAttLv and DropForMonster keep their values.
void SceneMgr::Clean() {
  ChapterData = nullptr;
  DungeonData = nullptr;
  SceneData = nullptr;
}

void SceneMgr::LoadChapter(int chapterId, int dungeonIdx) {
  int dungeonId = 0;
  Starting([&] {
    // The rows are looked up before the player data changes, so that a chapter or index without a row leaves the
    // player where it was.
    const auto chapter = ConfigDataMgr::RequireConfigData<DungeonInfo>(chapterId);
    dungeonId = At(chapter->Needdungeon, dungeonIdx, fmt::format("DungeonInfo {}: Needdungeon", chapterId));
    if (!ConfigDataMgr::GetConfigData<DungeonConfig>(dungeonId)) {
      Fail("DungeonInfo row {}: Needdungeon: DungeonConfig has no row {}", chapterId, dungeonId);
    }
    PlayerData& data = Player::Inst().Data;
    data.SetCurChapterId(chapterId);
    data.CurDungeonIdx = dungeonIdx;
    ChapterData = chapter;
    StartDungeon(dungeonId);
  });
  // The tip goes into the loading view, which `Init` makes inside `StartDungeon`, so it can only
  // be set after the start. A start that raises does not get here.
  ShowRandomTip(dungeonId);
}

void SceneMgr::LoadDungeon(int dungeonId) {
  Starting([&] { StartDungeon(dungeonId); });
}

void SceneMgr::Starting(const std::function<void()>& start) {
  try {
    start();
  } catch (const Error& error) {
    // Named once, by the caller that hears the error; the game is left as after any start that fails.
    FailStart(error.what());
    throw;
  }
}

void SceneMgr::FailStart(std::string fault) {
  ++_failedStarts;
  _lastStartFault = std::move(fault);
  // `GotoLobbyScene` does nothing while there is a lobby, so the loading view has to be ended here
  // and not left to a change of scene.
  Dispose();
  GotoLobbyScene(true);
}

void SceneMgr::StartDungeon(int dungeonId) {
  DataTransfer::OnLoadDungeon();
  Init();
  const auto dungeon = ConfigDataMgr::RequireConfigData<DungeonConfig>(dungeonId);
  // DungeonData is set only after a scene has been found, so when `ChooseScene` raises, both
  // fields still hold what they held before. Both must be set before `LoadMap`, whose routine
  // reads the scene row and names both in its error line.
  SceneData = ChooseScene(*dungeon);
  DungeonData = dungeon;
  DungeonAttLv = dungeon->DungeonAttLv;
  DropForMonster = dungeon->DropForMonster;
  LoadMap(SceneData->Resource);
}

void SceneMgr::LoadMap(std::string mapName, std::function<void()> callBack) {
  CacheMgr::Instance().ResetCacheData();
  StartRoutine(DoLoadMap(std::move(mapName), std::move(callBack)));
  // `Init` leaves the handle empty when it cannot create the view; the map then loads without one.
  if (_loadingView) gui::Root().AddChild(*_loadingView);
}

Routine SceneMgr::DoLoadMap(std::string mapName, std::function<void()> callBack) {
  float start = Time::RealNow();
  const Routine loadScene = SceneLoader::Instance().LoadSceneAsync(mapName);
  co_await loadScene;
  // A failed load is recognised by the current scene's name, so mapName must equal the name that
  // `Scenes` reports. `Starting` may have returned by now, so the fault goes through `AbandonMap`
  // instead of being raised to its caller.
  if (Scenes::CurrentName() != mapName) co_return AbandonMap(mapName, "cannot be loaded");
  const bool isArenaMap = mapName.starts_with("Map") || mapName.starts_with("map");
  // The arena's start needs the map's leader; without one it would stop half way.
  if (isArenaMap && !Leader::Instance()) co_return AbandonMap(mapName, "has no Leader");
  LogSecondsSince(start, "Load Map Scene cost:");

  AssetResLoader::Instance().SceneLoadStart();
  // `Scene()` raises when no map is loaded, so a direct call of `LoadMap` also needs SceneData,
  // whatever name it passes.
  StartPreloading(Scene());
  start = Time::RealNow();
  const Routine preload = CacheMgr::Instance().AsynLoad();
  co_await preload;
  LogSecondsSince(start, "Read CacheObject:");

  CacheMgr::Instance().StartGC();
  if (isArenaMap) CreateArena();
  co_await NextFrame();

  AssetResLoader::Instance().SceneLoadEnd();
  // Runs before `Dispose`, so the loading view is still there while the callback works.
  if (callBack) callBack();
  LogXManager::Log(LogLevel::LogLevelInfo, "Loading Map Completed");
  Dispose();
  DataTransfer::OnSceneLoaded(mapName, false);
}

void SceneMgr::AbandonMap(const std::string& mapName, std::string_view fault) {
  // `LoadMap` takes any name, so the config rows are named only when the current scene row really
  // points to this map; otherwise the line tells just the scene.
  std::string line = SceneData && DungeonData && SceneData->Resource == mapName
                         ? fmt::format(
                               "SceneConfig row {}: Resource: the scene \"{}\" {}, so DungeonConfig row {} "
                               "does not start",
                               SceneData->MapID, mapName, fault, DungeonData->ID)
                         : fmt::format("the scene \"{}\" {}", mapName, fault);
  AbandonStart(std::move(line));
}

void SceneMgr::AbandonStart(std::string fault) {
  Log::Error("{}", fault);
  FailStart(std::move(fault));
}

void SceneMgr::LoadNextDungeon() {
  constexpr std::string_view kSendDungeonStart = "HomePageCtrl.SendDungeonStart";
  const PlayerData& data = Player::Inst().Data;
  // Without it the game would wait for the next dungeon for ever, and nobody would know why.
  const script::Function send = script::FindFunction(kSendDungeonStart);
  if (!send) {
    return Log::Error("The script function {} is missing, so the next dungeon does not start", kSendDungeonStart);
  }
  send.Call(data.CurChapterId(), data.CurDungeonIdx);
}

void SceneMgr::Init() {
  // Ends a view left by an earlier start before the handle is overwritten, since `Dispose` reaches
  // the view only through that handle.
  Dispose();
  _loadingView = gui::Cast<gui::Panel>(gui::Packages::Create("CommonBoth", "LoadingView"));
  if (!_loadingView) return Log::Error("The package \"CommonBoth\" is not loaded, or has no \"LoadingView\"");
  _loadingView->SetSize(gui::Root().Size());
  _loadingView->AddRelation(gui::Root(), gui::Relation::Size);
}

void SceneMgr::Dispose() { gui::Dispose(_loadingView); }

void SceneMgr::ShowRandomTip(int dungeonId) {
  const auto dungeon = ConfigDataMgr::RequireConfigData<DungeonConfig>(dungeonId);
  if (!_loadingView) return;
  const bool hasTips = !dungeon->RandomTips.empty();
  _loadingView->Child("n17").SetVisible(hasTips);
  if (hasTips) _loadingView->Child("n15").SetText(GetRandomtTip(dungeon->RandomTips));
}

std::string SceneMgr::GetRandomtTip(const std::vector<int>& tips) const {
  if (tips.empty()) return {};
  const int textId = At(tips, Random::Range(0, CountOf(tips)), "the list of tips");
  if (const auto row = ConfigDataMgr::GetConfigData<CommonTextConfig>(textId)) return row->Text;
  Log::Error("文本配置表中找不到ID： {}", textId);
  return {};
}

void SceneMgr::LoadScene(std::string_view sceneName, bool isClean) {
  const std::string name(sceneName);
  AssetResLoader& assets = AssetResLoader::Instance();
  if (isClean) assets.SceneLoadStart();
  if (name == "Login") {
    // The logout and the clearing come before the load, so the login scene comes up with no
    // chapter held.
    NetworkMgr::SendToServer(C2GLogout());
    Player::Inst().ClearChapterFightData();
    inst().Clean();
  }
  SceneLoader::Instance().LoadSceneSync(name);
  DataTransfer::OnSceneLoaded(name, true);
  if (!isClean) return;
  assets.SceneLoadEnd();
  // The old bundles go only after the new scene has been loaded and its `SceneLoadStart` has been
  // matched by `SceneLoadEnd`.
  assets.UnloadAll();
  AnimMapCtrl::Inst().ClearAllResult();
}

void SceneMgr::GotoLobbyScene(bool unload) {
  if (!LobbyMono::HasInstance()) LoadScene("Lobby", unload);
}

void SceneMgr::GoToFightToLobbyScene(std::function<void()> callback) {
  inst().StartRoutine(SceneLoader::Instance().ShowFightViewScene(std::move(callback)));
}

}  // namespace darbi
