// The speed button. The chosen speed is kept on the device, per role.

#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "engine/base/text.h"
#include "engine/device/key_value_store.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/dungeons.h"
#include "services/game_setting.h"
#include "services/player/game_data.h"
#include "services/player/player.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_state.h"
#include "ui/fight/fight_view_ctrl.h"
#include "ui/windows/window_mgr.h"

namespace darbi {
namespace {

using FightState::RoleKey;

constexpr std::string_view kLastSpeedName = "RecordSpeedIndex";
constexpr int kVipOnlyText = 300242;
constexpr int kUsablePage = 0;
constexpr int kLockedPage = 1;

bool MayChangeSpeed() { return Player::Inst().Data.IsVip || SceneMgr::inst().IsPVPChapter(); }

/// The key of a kind of chapter that remembers a speed of its own.
std::optional<std::string> OwnSpeedKey() {
  if (SceneMgr::inst().IsPVPChapter()) return RoleKey(GameData::Values().PVPTimeScale);
  if (SceneMgr::inst().ChapterType() == PlayerData::DungeonType::Unlimited && Player::Inst().Data.IsVip) {
    return RoleKey(GameData::Values().UnlimitedTimeScale);
  }
  return std::nullopt;
}

/// None in a chapter that the player has yet to finish.
std::optional<int> StoredSpeedIndex() {
  if (const auto key = OwnSpeedKey()) return KeyValueStore::GetInt(*key);
  if (!Player::Inst().IsFinishChapter(SceneMgr::inst().ChapterId())) return std::nullopt;
  const int last = KeyValueStore::GetInt(RoleKey(kLastSpeedName), -1);
  if (last != -1) return last;
  return KeyValueStore::GetInt(RoleKey(fmt::format("ChapterType{}", SceneMgr::inst().ChapterType())));
}

// In single precision on purpose: as doubles, 150 hundredths would not come back as 150.
float ScaleOf(int percent) { return static_cast<float>(percent) * 0.01f; }
int PercentOf(float scale) { return Truncate(scale * 100); }

void ShowSpeed(gui::Panel& button, float scale) { button.Child("n39").SetText(Text::From(ScaleOf(PercentOf(scale)))); }

}  // namespace

void FightViewCtrl::AddSpeedUpBtn() {
  gui::Panel& button = View->Child<gui::Panel>("n75");
  button.SetVisible(SceneMgr::inst().Chapter().CanSpeedUp == 1);
  button.GetController("c1")->SetSelectedIndex(MayChangeSpeed() ? kUsablePage : kLockedPage);

  const std::optional<int> stored = StoredSpeedIndex();
  // A stored index that has no speed counts as the first.
  const int index = stored && *stored >= 0 && *stored < CountOf(_spdArr) ? *stored : 0;
  if (stored) ArenaMgr::SetTimeScale(ScaleOf(At(_spdArr, index)));
  GameSetting::GameSpeedIndex() = index;
  ShowSpeed(button, ArenaMgr::TimeScale());

  button.OnClick.Set(*this, [this, &button] {
    if (MayChangeSpeed()) return SetGameSpeed(button);
    WindowMgr::ShowTips(ConfigDataMgr::GetTextById(kVipOnlyText));
  });
}

void FightViewCtrl::SetGameSpeed(gui::Panel& button) {
  // A time scale that is none of the speeds has the index -1, and so goes to the first.
  const int next = (IndexOf(_spdArr, PercentOf(Time::Scale())) + 1) % CountOf(_spdArr);
  GameSetting::GameSpeedIndex() = next;
  if (const auto key = OwnSpeedKey()) KeyValueStore::SetInt(*key, next);

  GameSetting::SetTimeScale(ScaleOf(At(_spdArr, next)));
  ShowSpeed(button, Time::Scale());
  ArenaMgr::SetTimeScale(Time::Scale());
  KeyValueStore::SetInt(RoleKey(kLastSpeedName), next);
}

}  // namespace darbi
