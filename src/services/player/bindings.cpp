#include "services/player/bindings.h"

#include "engine/script/module.h"
#include "services/net/messages/answers.h"
#include "services/player/game_data.h"
#include "services/player/player.h"

namespace darbi {
namespace {

void BindRecords(script::Module& module) {
  module.Class<HeroData>("HeroData").Constructor<>().Constructor<int, int, int, double, double>();
  module.Class<FightHeroData, HeroData>("FightHeroData")
      .Constructor<>()
      .Static("New", [](int id, int level, int starLv, double hp, double maxHp, int64_t power,
                        std::optional<OrderedMap<int, float>> skillCdTime) {
        const auto hero = std::make_shared<FightHeroData>(id, level, starLv, hp, maxHp, power, nullptr);
        hero->SkillCdTime = std::move(skillCdTime);
        return hero;
      });
  module.Class<TankData, FightHeroData>("TankData").Constructor<>();
  module.Class<HeroBuffData>("HeroBuffData").Constructor<>().Constructor<int, int, int>();
  module.Class<HeroInfo>("HeroInfo").Constructor<>();
  module.Class<GardenData>("GardenData").Constructor<>();
  module.Class<ExploreDungeonData>("ExploreDungeonData").Constructor<>();
}

void BindPlayer(script::Module& module) {
  auto player = module.Class<Player>("Player");
  player.Fields()
      .StaticProperty("Inst", &Player::Inst)
      .Property("Data", [](Player& self) { return Handle(self.Data); })
      .Property("RoleLoginData", &Player::RoleLoginData)
      .Static("LoadSaveData", &Player::LoadSaveData)
      .Method("Init", &Player::Init)
      .Method("IsMe", &Player::IsMe)
      .Method("GetSelectHeroIdx", &Player::GetSelectHeroIdx)
      .Method("IsFinishChapter", &Player::IsFinishChapter)
      .Method("GetdungeonIdx", &Player::GetdungeonIdx)
      .Method("GetChapterBestRecord", &Player::GetChapterBestRecord)
      .Method("UnLockDungeon", &Player::UnLockDungeon)
      .Method("UnLockChapter", &Player::UnLockChapter)
      .Method("ClearChapterFightData", &Player::ClearChapterFightData)
      .Method("GetChapterCount", &Player::GetChapterCount)
      .Method("AddChapterCount", &Player::AddChapterCount);
  // The server decides these now, but scripts may still call them.
  player.Method("SelectHero", [](Player&, int /*heroId*/, int /*starLv*/, int /*lv*/) {})
      .Method("RemoveSelectedHero", [](Player&, int /*heroId*/) {})
      .Method("UpdateHero", [](Player&, int /*heroId*/, int /*heroLv*/) {})
      .Method("UnLockHero", [](Player&, int /*heroId*/) {});
}

/// A whole number is stored as an integer, and anything else as its text.
void SetUserData(PlayerData& data, std::string_view key, const Json& value) {
  if (value.IsNumber() && value.AsNumber() == Truncate(value.AsNumber())) {
    data.SetUserData(key, Truncate(value.AsNumber()));
  } else if (value.IsNumber()) {
    data.SetUserData(key, Text::From(value.AsNumber()));
  } else {
    data.SetUserData(key, value.IsBool() ? Text::From(value.AsBool()) : value.AsText());
  }
}

/// `type` is "int" for an integer; anything else reads a text.
Json GetUserData(PlayerData& data, std::string_view key, const std::optional<std::string>& type) {
  return type == "int" ? Json(data.GetUserData<int>(key)) : Json(data.GetUserData<std::string>(key));
}

void BindPlayerData(script::Module& module) {
  module.Class<PlayerData>("PlayerData")
      .Fields()
      .Property("OpenMusic", &PlayerData::OpenMusic, &PlayerData::SetOpenMusic)
      .Property("OpenSound", &PlayerData::OpenSound, &PlayerData::SetOpenSound)
      .Property("ViewQuality", &PlayerData::ViewQuality, &PlayerData::SetViewQuality)
      .Property("SelectedPet", &PlayerData::SelectedPet, &PlayerData::SetSelectedPet)
      .Property("CurChapterId", &PlayerData::CurChapterId, &PlayerData::SetCurChapterId)
      .Property("ChapterCounts", &PlayerData::ChapterCounts, &PlayerData::SetChapterCounts)
      .Property("RemainReviveIndex", &PlayerData::RemainReviveIndex, &PlayerData::SetRemainReviveIndex)
      .Property(
          "Garden", [](PlayerData& data) { return data.Garden(); }, &PlayerData::SetGarden)
      .Property("CurrentSceneHeros", &PlayerData::CurrentSceneHeros)
      .Property("HaveMecha", &PlayerData::HaveMecha)
      .Static("IsPVPDungeon", &PlayerData::IsPVPDungeon)
      .Method("InitFromDatabase", &PlayerData::InitFromDatabase)
      .Method("InitConfigData", &PlayerData::InitConfigData)
      .Method("Reset", &PlayerData::Reset)
      .Method("SaveCampsiteData", &PlayerData::SaveCampsiteData)
      .Method("PauseAudio", &PlayerData::PauseAudio)
      .Method("ResumeAudio", &PlayerData::ResumeAudio)
      .Method("SetResolution", &PlayerData::SetResolution)
      .Method("SetUserData", &SetUserData)
      .Method("GetUserData", &GetUserData)
      .Method("DeleteUserData", &PlayerData::DeleteUserData)
      .Method("SetUnlockHero", &PlayerData::SetUnlockHero)
      .Method("GetHeroStarLv", &PlayerData::GetHeroStarLv)
      .Method("GetHeroBreakLv", &PlayerData::GetHeroBreakLv)
      .Method("SetCurrentSceneHero", &PlayerData::SetCurrentSceneHero)
      .Method("GetMechaHeroData", &PlayerData::GetMechaHeroData)
      .Method("GetMaxUnLockMainChapter", &PlayerData::GetMaxUnLockMainChapter)
      .Method("GetMaxChapterId", &PlayerData::GetMaxChapterId)
      .Method("MaxChapterIdToInt", &PlayerData::MaxChapterIdToInt)
      .Method("ResetLastFightData", &PlayerData::ResetLastFightData)
      .Method("CacheHeroData", &PlayerData::CacheHeroData)
      .Method("AddLastSceneHero", &PlayerData::AddLastSceneHero)
      .Method("ClearLastDunData", &PlayerData::ClearLastDunData)
      .Method("SetBuffExtraHurtData", &PlayerData::SetBuffExtraHurtData)
      .Method("GetBuffExtraHurtData", &PlayerData::GetBuffExtraHurtData);
}

void BindGameData(script::Module& module) {
  auto gameData = module.Statics("GameData");
  ForEachField<GameData::Variables>([&]<class T>(Field<GameData::Variables, T> field) {
    gameData.StaticProperty(field.name, [member = field.member]() -> T& { return GameData::Values().*member; });
  });
  gameData.StaticProperty("Lang", &GameData::Lang, &GameData::SetLang)
      .Constant("MasterHeroGroupId", GameData::MasterHeroGroupId)
      .Constant("EnemyHeroGroupId", GameData::EnemyHeroGroupId)
      .Constant("MonsterGroupId", GameData::MonsterGroupId)
      .Constant("RegisterAccout", GameData::RegisterAccout)
      .Constant("RegisterRole", GameData::RegisterRole)
      .Constant("AreaRegister", GameData::AreaRegister)
      .Constant("AccLoginOrLoginOut", GameData::AccLoginOrLoginOut)
      .Constant("RoleLoginOrLoginOut", GameData::RoleLoginOrLoginOut)
      .Constant("AreaLoginOrLoginOut", GameData::AreaLoginOrLoginOut)
      .Constant("SDKInit", GameData::SDKInit)
      .Constant("SDKLogin", GameData::SDKLogin)
      .Constant("SDKLoginSuccess", GameData::SDKLoginSuccess);
}

}  // namespace

void RegisterPlayerServices() {
  for (const script::Binder binder : {BindRecords, BindPlayer, BindPlayerData, BindGameData}) script::AddBinder(binder);
}

}  // namespace darbi
