// What outlives the arena: its switches, and the tables of the chapter.
#include "arena/arena_mgr.h"
#include "engine/base/global.h"
#include "services/game_setting.h"

namespace darbi {
namespace {

// A single instance sits behind Global and lasts longer than any one ArenaMgr, so a value written
// during one fight still holds in the next. The initialisers are just the starting values.
struct Statics {
  int maxHeroCount = 8;
  int maxStarLv = 3;
  bool isUsingNewBloosMode = false;
  bool showHurtFlag = true;
  bool showBlood = true;
  bool showEffect = true;
  std::vector<int> invisibleEffects;
  int bgMusic = 0;
  float offposScale = 0.6f;
  int enterFightScene = 0;
  bool isLoadFightDataFromDatabase = false;
  bool recodeHurt = true;
  OrderedMap<std::string, int> fightNoRes;
  float timeScale = 1;
  int totalExp = 0;
};

// The comma fold goes through the tables from left to right, whatever their types. Each pointer is
// moved into OrEmpty, and what comes back is stored in the same slot.
template <class... Table>
void MakeIfNull(std::shared_ptr<Table>&... table) {
  ((table = OrEmpty(std::move(table))), ...);
}

}  // namespace

// These accessors hand out references into Statics, so callers assign through them, as in
// `TotalExp() = 0`. No setter sees such a write.
int& ArenaMgr::MaxHeroCount() { return Global<Statics>().maxHeroCount; }
int& ArenaMgr::MaxStarLv() { return Global<Statics>().maxStarLv; }
bool& ArenaMgr::IsUsingNewBloosMode() { return Global<Statics>().isUsingNewBloosMode; }
bool& ArenaMgr::ShowHurtFlag() { return Global<Statics>().showHurtFlag; }
bool& ArenaMgr::ShowBlood() { return Global<Statics>().showBlood; }
bool& ArenaMgr::ShowEffect() { return Global<Statics>().showEffect; }
std::vector<int>& ArenaMgr::InvisibleEffects() { return Global<Statics>().invisibleEffects; }
int& ArenaMgr::BgMusic() { return Global<Statics>().bgMusic; }
float& ArenaMgr::offposScale() { return Global<Statics>().offposScale; }
int& ArenaMgr::EnterFightScene() { return Global<Statics>().enterFightScene; }
bool& ArenaMgr::IsLoadFightDataFromDatabase() { return Global<Statics>().isLoadFightDataFromDatabase; }
bool& ArenaMgr::RecodeHurt() { return Global<Statics>().recodeHurt; }
OrderedMap<std::string, int>& ArenaMgr::fightNoRes() { return Global<Statics>().fightNoRes; }
int& ArenaMgr::TotalExp() { return Global<Statics>().totalExp; }

// Returned by value, unlike its neighbours: a change has to go through SetTimeScale, or the engine
// and the kept value would drift apart.
float ArenaMgr::TimeScale() { return Global<Statics>().timeScale; }

void ArenaMgr::SetTimeScale(float scale) {
  // Applied first, so that a scale which the engine refuses is not kept for every later map.
  GameSetting::SetTimeScale(scale);
  Global<Statics>().timeScale = scale;
}

// The null check runs on every call, because callers store pointers through the returned
// reference. RecoverLastFightData, for one, puts the player data's four pointers here, and a null
// among them is replaced at the next call.
ArenaMgr::ChapterTables& ArenaMgr::Tables() {
  ChapterTables& tables = Global<ChapterTables>();
  MakeIfNull(tables.rewards, tables.equipRewards, tables.selectItems, tables.heroDeaths);
  return tables;
}

}  // namespace darbi
