// The fight's share of `GameSetting`.
#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "arena/flow/stored_json.h"
#include "engine/device/key_value_store.h"
#include "foundation/config/records/heroes.h"
#include "foundation/toolkits/lookups.h"
#include "services/game_setting.h"
#include "services/player/game_data.h"
#include "services/player/player.h"
#include "units/hero.h"

namespace darbi::GameSetting {
namespace {

// Kept in a Global and not in the arena, so the choices are there in the lobby too and last from
// fight to fight.
struct FightSettings {
  bool useLuaFightLogic = false;
  int gameSpeedIndex = 0;
  /// By hero id: 1 on, 0 off.
  CountTable autoSkills;
  bool areAutoSkillsChanged = false;
};

FightSettings& Settings() { return Global<FightSettings>(); }

// The role's id is part of the key, so several roles on one device keep separate choices. It must
// be known before anything is loaded or written.
std::string AutoSkillKey() { return fmt::format("heroAs{}", Player::Inst().Data.roleId); }

const Roster& CarriedSquad() {
  // An empty roster that lives as long as the program, so a reference can be returned even when no
  // squad is carried.
  static const Roster kNobody;
  const Roster* squad = Player::Inst().Data.CurrentSceneHeros().Find(GameData::MasterHeroGroupId);
  return squad ? *squad : kNobody;
}

}  // namespace

bool& UseLuaFightLogic() { return Settings().useLuaFightLogic; }

int& GameSpeedIndex() { return Settings().gameSpeedIndex; }

void LoadAutoSkillData() {
  FightSettings& settings = Settings();
  // Emptied first, or the choices of a role that played before would mix with those now read.
  settings.autoSkills.Clear();
  const std::string key = AutoSkillKey();
  for (const auto& [heroId, isOn] : ReadStoredJson<CountTable>(key, KeyValueStore::GetText(key))) {
    const auto row = ToolKits::GetHeroConfigByKeys(heroId);
    // Only heroes known to be pets are left out. An id without a row is kept, so a missing record
    // does not cost the player the choice.
    if (!row || row->Type != BattlerDefine::Pet) settings.autoSkills.Set(heroId, isOn);
  }
  // Leaving out pets does not count as a change, so the stored text stays as it is until the
  // player switches something.
  settings.areAutoSkillsChanged = false;
}

void WriteAutoSkillData() {
  if (Settings().areAutoSkillsChanged) KeyValueStore::SetText(AutoSkillKey(), ToJsonText(Settings().autoSkills));
}

// A PVP chapter only hides the choice and does not erase it. A hero without an entry counts as
// off.
bool IsAutoSkill(int heroId) { return !SceneMgr::inst().IsPVPChapter() && Settings().autoSkills.GetOr(heroId) != 0; }

bool IsGlobalAutoSkill() {
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  // In a fight the living squad decides, so a fallen hero's choice no longer counts; without an
  // arena or a squad in it, the carried roster is asked.
  if (const auto* living = arena ? arena->Heros.Find(GameData::MasterHeroGroupId) : nullptr) {
    return std::ranges::any_of(*living, [](Handle<Hero> hero) { return IsAutoSkill(hero->HeroId); });
  }
  return std::ranges::any_of(CarriedSquad(), [](const auto& hero) { return IsAutoSkill(hero->Id); });
}

void SwitchGlobalAutoSkill() {
  // Worked out once before the loop, since the writes below would change the answer. One hero on
  // is enough to count as on: with A on and B off, the first switch turns both off and the next
  // turns both on.
  const int isOn = IsGlobalAutoSkill() ? 0 : 1;
  for (const auto& hero : CarriedSquad()) Settings().autoSkills.Set(hero->Id, isOn);
  Settings().areAutoSkillsChanged = true;
}

}  // namespace darbi::GameSetting
