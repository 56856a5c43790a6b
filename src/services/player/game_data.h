#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/fields.h"
#include "engine/math/math.h"

/// The settings and constants that the whole game shares with the scripts.
namespace darbi::GameData {

// The unit groups: the player's side, another player's heroes, and the monsters.
inline constexpr uint8_t MasterHeroGroupId = 1;
inline constexpr uint8_t EnemyHeroGroupId = 2;
inline constexpr uint8_t MonsterGroupId = 100;

// Event names and step codes of the scripts' reports to the data-report kit.
inline constexpr std::string_view RegisterAccout = "account_reg";
inline constexpr std::string_view RegisterRole = "core_role";
inline constexpr std::string_view AreaRegister = "gamesvr_reg";
inline constexpr std::string_view AccLoginOrLoginOut = "core_account";
inline constexpr std::string_view RoleLoginOrLoginOut = "core_role";
inline constexpr std::string_view AreaLoginOrLoginOut = "core_gamesvr";
inline constexpr int SDKInit = 1;
inline constexpr int SDKLogin = 3;
inline constexpr int SDKLoginSuccess = 4;

/// The current language's id, which picks the text tables. 0 is the base language.
int Lang();
void SetLang(int lang);

/// What the game and the scripts may change: `GameData::Values().IsDebug`.
struct Variables {
  DARBI_RECORD(Variables);
  Variables();

  DARBI_FIELD(std::string, LangShortName);
  /// The game-master switch, which the server grants at login.
  DARBI_FIELD(bool, IsDebug);
  DARBI_FIELD(int, isNotSendChect);
  /// The screen's native size; -1 until the resolution is first set.
  DARBI_FIELD_INIT(int, SceneWidth) = -1;
  DARBI_FIELD_INIT(int, SceneHeight) = -1;
  /// Set by the tutorial for its dungeons.
  DARBI_FIELD(bool, IsHideAutoSkillBtn);
  DARBI_FIELD(bool, IsHideSkillBtn);
  /// Formation seats that the scripts add to the fight's own.
  DARBI_FIELD(std::vector<Vec3>, ExtraOffsets);

  // Fitting item names to their labels.
  /// The width of one text unit per font pixel.
  DARBI_FIELD_INIT(float, Font2Pixel) = 0.52f;
  DARBI_FIELD_INIT(int, FontOriginalSize) = 32;
  /// The width of a wide letter (A to Z, m, w) in narrow ones.
  DARBI_FIELD_INIT(float, UppercaseCompareLowercase) = 1.8f;

  // Names of saved values. The first is kept on the server, the others per role on the device.
  DARBI_FIELD_INIT(std::string, SkillPanelPosIndex) = "SkillPanelPosIndex";
  DARBI_FIELD_INIT(std::string, ChooseItemData) = "ChooseItemData";
  DARBI_FIELD_INIT(std::string, LastMapID) = "LastMapIDNew";
  DARBI_FIELD_INIT(std::string, PVPTimeScale) = "PVPTimeScale";
  DARBI_FIELD_INIT(std::string, UnlimitedTimeScale) = "UnlimitedTimeScale";

  // Only the scripts use these.
  DARBI_FIELD_INIT(std::string, AutoUseSkill) = "HandUseSkill";
  DARBI_FIELD(int, IsAutoUseSkill);
  DARBI_FIELD_INIT(int, AliveTime) = 600;
  DARBI_FIELD_INIT(bool, IsCloseAd) = true;
  DARBI_FIELD(std::string, UnitIdOfAd);
  DARBI_FIELD_INIT(std::string, PlacementIdOfAd) = "Marrow_android_reward";
};

Variables& Values();

}  // namespace darbi::GameData
