// The pre-loader's run: where the list starts, how trees are read, and the loading.
#include "arena/spawning/cache_mgr.h"

#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "arena/spawning/object_pool_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "engine/base/log.h"
#include "engine/base/scope_exit.h"
#include "engine/base/text.h"
#include "engine/math/random.h"
#include "engine/trees/tree_workspace.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/effects.h"
#include "foundation/config/records/items.h"
#include "foundation/config/records/maps.h"
#include "foundation/config/records/settings.h"
#include "projectiles/props/prop_type.h"
#include "services/player/player.h"
#include "startup/assets/bin_xml_loader.h"
#include "startup/assets/res_mgr.h"
#include "startup/lua/lua_manager.h"
#include "units/hero.h"
#include "units/summon.h"

namespace darbi {
namespace {

using ConfigDataMgr::GetConfigData;

constexpr double kRealSecondsPerFrame = 0.03;

// What the fight's code asks for by id or by name, whatever the tables say.
constexpr int kCommonSoundRows[] = {3, 4};
constexpr int kAircraftSound = 43;
constexpr int kFixedHero = 20;
constexpr int kShieldHitEffects[] = {512, 513, 514, 515};
/// The baked animations of an instanced model, each after the model's name.
constexpr const char* kBakedAnimations[] = {"_Attack.animMap", "_Attack2.animMap", "_Born.animMap", "_Damage.animMap",
                                            "_Die.animMap",    "_Die2.animMap",    "_Die3.animMap", "_Die4.animMap",
                                            "_Fast.animMap",   "_Idle.animMap",    "_None.animMap", "_Run.animMap",
                                            "_Stun.animMap",   "_Walk.animMap"};

// Every kind except these two is loaded by spawning an object, so a new kind that is a plain file
// has to be added here.
bool IsModel(uint8_t kind) { return kind != CacheMgr::Sound && kind != CacheMgr::Data; }

void LoadAsset(const std::string& path, uint8_t kind) {
  if (!IsModel(kind)) {
    AssetResLoader::Instance().Load(path);
    return;
  }
  // An object that already carries an `Entity` keeps it, so a unit never gets a second unit
  // component here. A plain `Model` gets none at all.
  const Handle<SceneObject> object = ObjectPoolMgr::Instance().SpawnObj(path, true);
  if (!object || object->GetComponent<Entity>()) return;
  if (kind == CacheMgr::MonsterModel) object->AddComponent<Monster>();
  if (kind == CacheMgr::HeroModel) object->AddComponent<Hero>();
  if (kind == CacheMgr::SummonModel) object->AddComponent<Summon>();
}

}  // namespace

CacheMgr& CacheMgr::Instance() { return Global<CacheMgr>(); }

// `StartCache` leaves these three sets alone. Without this call a later run would skip each hero,
// monster and tree that was followed before, and their assets would be absent from its new list.
void CacheMgr::ResetCacheData() {
  _cacheHeros.clear();
  _cacheMonsters.clear();
  _cacheXmls.clear();
}

void CacheMgr::StartGC() { LuaManager::Instance().Gc(true, 0); }

// The list

void CacheMgr::AddCacheToList(const std::string& path, Kind kind) {
  // The first kind wins. A path listed as `Model` stays so when it comes again as `HeroModel`, and
  // `LoadAsset` then adds no `Hero` to it.
  if (path.empty() || _loadObject.Contains(path)) return;
  // While an arena exists, models are spawned at once, without waiting for `AsynLoad`.
  if (ArenaMgr::Instance() && IsModel(kind)) Guarded([&] { ObjectPoolMgr::Instance().SpawnObj(path, false); });
  _loadObject.TryAdd(path, kind);
}

// Zero stands for no sound, so callers pass table columns on without testing them.
void CacheMgr::AddAudioId(int audioId) {
  if (audioId != 0 && !Contains(_audioIds, audioId)) _audioIds.push_back(audioId);
}

// Turns the collected ids into paths. Ids without a row are passed over in silence.
void CacheMgr::CacheSoundEffect() {
  for (const int id : _audioIds) {
    if (const auto sound = GetConfigData<SoundConfig>(id)) AddCacheToList(sound->Resource, Sound);
  }
}

void CacheMgr::StartCache(const std::string& fileName, std::function<void()> action, bool cacheBg) {
  _cacheComplete = std::move(action);
  _loadObject.Clear();
  ForgetRun();

  if (cacheBg) ChooseMusic();
  CacheCommonSounds();
  ReadXmlFile(fileName);
  CacheSpecialEffect();
  if (const auto dungeon = SceneMgr::inst().DungeonData) CacheDropEffect(*dungeon);
  // Has to come after all the steps above, since trees, effects, items and units only collect
  // sound ids while they are followed.
  CacheSoundEffect();
  // Clears the run's sets again, so that a later call such as `CacheChooseEffect` follows emitters
  // and bullets afresh.
  ForgetRun();
}

void CacheMgr::ForgetRun() {
  _cachedEmitters.clear();
  _cachedBullets.clear();
  _audioIds.clear();
}

// The id drawn here is also the one stored in `BgMusic`, so the listed music is the chosen one. A
// scene without choices stores 0, which `AddAudioId` drops.
void CacheMgr::ChooseMusic() {
  const std::vector<int>& choices = SceneMgr::inst().Scene().environmentnoise;
  ArenaMgr::BgMusic() = choices.empty() ? 0 : choices[Random::Range(0, CountOf(choices))];
  AddAudioId(ArenaMgr::BgMusic());
}

// `kCommonSoundRows` are rows whose text holds a sound id, while `kAircraftSound` is such an id
// itself. Text that is no number counts as 0 and adds nothing.
void CacheMgr::CacheCommonSounds() {
  for (const int id : kCommonSoundRows) {
    if (const auto row = GetConfigData<Commondefine>(id)) AddAudioId(Text::ParseInt(row->value).value_or(0));
  }
  AddAudioId(kAircraftSound);
}

void CacheMgr::CacheSpecialEffect() {
  CacheSquad();
  CacheEffect(198);
  CacheBuff(47);
  CacheEffect(141);
  for (const int effectId : kShieldHitEffects) CacheEffect(effectId);
  CacheBuff(56);

  // Each model gives fifteen entries: the model with its suffix, and fourteen animations that are
  // named after the model without that suffix.
  for (const std::string model : SpawnMgr::kInstancedModels) {
    AddCacheToList(model + SpawnMgr::kInstancedSuffix, Model);
    for (const char* animation : kBakedAnimations) AddCacheToList(model + animation, Data);
  }
  AddCacheToList("item_yingxin", Model);
  AddCacheToList("Service_Helicopter_1A", Model);
  AddCacheToList("NaiveGaussian", Data);

  for (const auto& [group, buffs] : Player::Inst().Data.HeroBuffs) {
    for (const auto& [buffId, buff] : buffs) CacheBuff(buffId);
  }
  CacheChosenItems();
}

// The selected heroes and the last scene's rosters may overlap. `CacheHero` follows an id once, so
// the order and the repeats do no harm.
void CacheMgr::CacheSquad() {
  const PlayerData& player = Player::Inst().Data;
  for (const HeroData& hero : player.SelectedHeros) CacheHero(hero.Id);
  for (const auto& [group, roster] : player.LastSceneHeros) {
    for (const auto& hero : roster) CacheHero(hero->Id);
  }
  CacheHero(kFixedHero);
  if (player.FightTankData && player.FightTankData->Id != 0) CacheHero(player.FightTankData->Id);
}

void CacheMgr::CacheChosenItems() {
  const auto chosen = OrEmpty(Player::Inst().Data.FightSelectItems);
  for (const int code : *chosen) {
    const auto item = GetConfigData<ItemConfig>(code);
    if (!item) {
      Log::Error("三选一物品表中缺失:{}", code);
      continue;
    }
    CachePickUpSounds(*item);
    // Only a buff item keeps buff ids in `Function`. Other types give just their pick-up sounds
    // here.
    if (static_cast<PropType>(item->Type) != PropType::Buff) continue;
    for (const int buffId : item->Function) CacheBuff(buffId);
  }
}

void CacheMgr::CacheChooseEffect(int itemCode) {
  CacheItemEffect(itemCode);
  // The models were already spawned by `AddCacheToList`, so the list can go, along with whatever
  // else was still on it. Without an arena the entries stay for `AsynLoad`.
  if (ArenaMgr::Instance()) _loadObject.Clear();
}

// Trees

void CacheMgr::CacheTree(const std::string& name) {
  if (name.empty()) return;
  // Runs on each call, even for a tree whose ids were read before; only `ReadXmlFile` skips known
  // names.
  TreeWorkspace::Instance().Load(name);
  ReadXmlFile(name);
}

void CacheMgr::ReadXmlFile(const std::string& name) {
  // The name is noted before the tree is read, which ends circles such as a skill's tree that uses
  // the same skill. A tree that fails to load is noted too, and is not tried again until
  // `ResetCacheData`.
  if (name.empty() || !_cacheXmls.insert(name).second) return;
  const std::unique_ptr<BinXmlDoc> document = BinXmlLoader::Instance().LoadDoc(TreeWorkspace::DocumentName(name));
  if (!document) return Log::Error("Not Found XmlFile:{}", name);
  const BinXmlNode* behavior = document->FindNode("behavior");
  if (!behavior) return Log::Error("Not Found Behavior Node");
  const BinXmlNode* root = behavior->GetChild(0);
  if (!root) return Log::Error("Behavior Not has a ChildNode");
  ReadNode(*root);
}

// Walks depth first. Children with other tags are skipped together with all that lies below them.
void CacheMgr::ReadNode(const BinXmlNode& node) {
  for (const BinXmlNode& child : node.Children()) {
    if (child.Tag() == "node") {
      ReadNode(child);
    } else if (child.Tag() == "property") {
      if (const auto method = child.Attribute("Method")) ReadMethod(*method);
    }
  }
}

// `Self::CreateWindWall(12,0,0,0,0,0,0,34)` follows effects 12 and 34, from places 0 and 7. The
// open bracket in the leads keeps similar names apart: `AddBuffToHero(47)` does not contain
// `AddBuff(` and so reaches its own row.
void CacheMgr::ReadMethod(std::string_view method) {
  struct Lead {
    std::string_view text;
    void (CacheMgr::*follow)(int id);
    std::vector<int> arguments = {0};
  };
  // The first that the text contains wins.
  static const Lead leads[] = {
      {"CallRandom(", &CacheMgr::CacheRandomMonsters},
      {"CallDropRandom(", &CacheMgr::CacheDropGroup},
      {"CallDropSpawn(", &CacheMgr::CacheDropSpawn},
      {"DoEffect(", &CacheMgr::CacheEffect},
      {"DoEmitter(", &CacheMgr::CacheEmitter},
      {"CallMonster(", &CacheMgr::CacheMonster},
      {"AddBuff(", &CacheMgr::CacheBuff},
      {"AddBuffToHero", &CacheMgr::CacheBuff},
      {"CreateWindWall(", &CacheMgr::CacheEffect, {0, 7}},
      {"CallMonsterSpawn(", &CacheMgr::CacheMonsterSpawn},
      {"UseSkill(", &CacheMgr::CacheSkill},
      {"CallTank(", &CacheMgr::CacheHero},
      {"DoCameraEffect(", &CacheMgr::CacheEffect},
      {"CallSound(", &CacheMgr::AddAudioId},
      {"DoSound(", &CacheMgr::AddAudioId},
      {":TimeOverTips(", &CacheMgr::AddAudioId, {2}},
  };
  for (const Lead& lead : leads) {
    if (!Text::Contains(method, lead.text)) continue;
    for (const int index : lead.arguments) {
      if (const std::optional<int> id = ArgumentOf(method, index)) (this->*lead.follow)(*id);
    }
    // One text follows one lead, even when it contains several.
    return;
  }
}

std::optional<int> CacheMgr::ArgumentOf(std::string_view method, int index) {
  const size_t open = method.find('(');
  const size_t close = method.find(')');
  // Cuts from the first `(` to the first `)`, so a nested call ends the list early. With
  // `DoEmitter(1001,0,0.1,0)`, place 0 gives 1001, and places 2 and 4 give none. `index` must not
  // be negative.
  if (open == method.npos || close == method.npos || close < open) return std::nullopt;
  const std::vector<std::string> arguments = Text::Split(method.substr(open + 1, close - open - 1), ",");
  return index < CountOf(arguments) ? Text::ParseInt(arguments[index]) : std::nullopt;
}

// Loading

Routine CacheMgr::AsynLoad() {
  AssetResLoader::Instance().IsCacheing = true;
  // Lowers the flag however the routine ends, also when it is destroyed while waiting for a frame.
  // `GlobalIfMade` keeps this from creating a loader just for that.
  const ScopeExit done([] {
    if (AssetResLoader* loader = GlobalIfMade<AssetResLoader>()) loader->IsCacheing = false;
  });

  // A copy, since a choice view or a script may change the list between two frames.
  const std::vector<std::pair<std::string, uint8_t>> assets(_loadObject.begin(), _loadObject.end());
  double sliceStart = Time::PreciseRealNow();
  for (const auto& asset : assets) {
    Guarded([&] { LoadAsset(asset.first, asset.second); });
    // Tested after each asset, so a frame loads at least one and may overrun. With assets of 0.02
    // seconds, the second brings the slice to 0.04 and the routine waits.
    if (Time::PreciseRealNow() - sliceStart > kRealSecondsPerFrame) {
      co_await NextFrame();
      sliceStart = Time::PreciseRealNow();
    }
  }
  // Cleared before the action runs, so a list that the action starts is kept. Entries added during
  // the loading are dropped unloaded.
  _loadObject.Clear();
  TakeAndCall(_cacheComplete);
}

}  // namespace darbi
