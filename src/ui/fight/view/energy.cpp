// The energy column, the vehicle's button and the leader skill.

#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "engine/base/text.h"
#include "foundation/config/records/heroes.h"
#include "foundation/toolkits/lookups.h"
#include "foundation/toolkits/texts.h"
#include "projectiles/audio/audio_mgr.h"
#include "services/player/game_data.h"
#include "services/player/player.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_state.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/buff_change_body.h"
#include "units/control/battler_ctrl.h"
#include "units/control/leader.h"
#include "units/hero.h"

namespace darbi {
namespace {

// Shows the squad's energy as text, as a bar and as a stack of lights, shows the vehicle's charge
// on its button, and starts the vehicle and the leader skill on request. UpdateEnergy runs on each
// frame of a running fight and compares whole numbers with those last drawn, so bars and lights
// change only when a number does. SetSkillBtnListHeight cuts the column into as many segments as
// there are skill buttons, and must run again when that count changes. ClearAllEnergyEffect drops
// the pieces and resets the remembered energy, so that new lights are drawn afresh.
constexpr int kSquad = GameData::MasterHeroGroupId;

// Needs an arena to be there, unlike MaxVehicleEnergy, which answers none without one.
float MaxSquadEnergy() { return ArenaMgr::Instance()->AllGroupEnergy.GetOr(kSquad); }

/// None when the squad has no vehicle, and while there is no arena.
std::optional<float> MaxVehicleEnergy() {
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  const XFloat* capacity = arena ? arena->AllMechaGroupEnergy.Find(kSquad) : nullptr;
  return capacity ? std::optional(capacity->GetRawValue()) : std::nullopt;
}

// None while the squad has no entry for vehicle energy. UpdateEnergy takes that as 0, and a click
// on the button does nothing.
std::optional<float> VehicleEnergy() {
  const auto* energy = Player::Inst().Data.GroupMechaEnergyData.Find(kSquad);
  return energy ? std::optional(energy->currentEnergy.GetRawValue()) : std::nullopt;
}

// Fails with the id in the message, so that callers can dereference the row without a check.
ConfigRef<HeroConfig> VehicleRow(const FightHeroData& vehicle) {
  const int id = vehicle.Id;
  ConfigRef<HeroConfig> row = ToolKits::GetHeroConfigByKeys(id);
  if (!row) Fail("HeroConfig has no row for the vehicle {}", id);
  return row;
}

void DisposeAll(std::vector<Handle<gui::Widget>>& widgets) {
  for (const Handle<gui::Widget> widget : widgets) gui::Dispose(widget);
  widgets.clear();
}

}  // namespace

void FightViewCtrl::UpdateEnergy() {
  const int energy = Truncate(FightState::SquadEnergy());
  _stringBuilder.clear();
  fmt::format_to(std::back_inserter(_stringBuilder), "{}/{}", energy, Text::From(MaxSquadEnergy()));
  View->m_n79->SetText(_stringBuilder);

  if (energy != _preFrameEnergy) {
    SetEnergyProgress(static_cast<float>(energy));
    _preFrameEnergy = energy;
    // Light 0 is the lowest. With energy of three intervals, lights 0, 1 and 2 are on and the rest
    // are off.
    for (int i = 0; i < CountOf(_gObjectList); ++i) At(_gObjectList, i)->SetVisible(i < energy / EnergyInterval);
  }

  const std::optional<float> vehicleCapacity = MaxVehicleEnergy();
  if (!vehicleCapacity) return;
  const int vehicleEnergy = Truncate(VehicleEnergy().value_or(0));
  const int capacity = Truncate(*vehicleCapacity);
  // The capacity is compared as well, since the text, the bar and the mask depend on it even while
  // the energy stands still.
  if (vehicleEnergy == _preFrameMechaEnergy && capacity == _preFrameMechaAllEnergy) return;
  _preFrameMechaEnergy = vehicleEnergy;
  _preFrameMechaAllEnergy = capacity;
  SetMechaEnergyProgress(static_cast<float>(vehicleEnergy));
}

// The height comes from the squad's unrounded energy and not from the argument: 30 of 120 on a
// background 200 high gives 50. A capacity of 0 gives an empty bar instead of a division by zero.
void FightViewCtrl::SetEnergyProgress(float /*curEnergy*/) {
  const float capacity = MaxSquadEnergy();
  View->m_bar_v->SetHeight(capacity == 0 ? 0
                                         : View->m_energyProgressBg->Height() * FightState::SquadEnergy() / capacity);
}

// Four buttons on a column 200 high make segments of 50, with lines at 50, 100 and 150 from its
// top. Without a button it returns before clearing, so whoever removes the last one has to clear
// the column.
void FightViewCtrl::SetSkillBtnListHeight() {
  const int segments = View->m_n49->ChildCount();
  if (segments == 0) return;
  ClearAllEnergyEffect();
  // Comes after the clearing, so a versus chapter has neither lines nor lights.
  if (SceneMgr::inst().IsPVPChapter()) return;

  const gui::Widget& column = *View->m_energyProgressBg;
  const float segmentHeight = column.Height() / static_cast<float>(segments);
  const auto place = [&](gui::Widget& piece, int segmentsAbove) {
    View->AddChild(piece);
    piece.SetPosition({column.X(), column.Y() + segmentHeight * static_cast<float>(segmentsAbove)});
  };

  for (int i = 1; i <= segments; ++i) {
    if (i < segments) {
      gui::Loader& line = *gui::Create<gui::Loader>();
      // Listed so that ClearAllEnergyEffect can dispose of it and InitSkillPosPanel can move it.
      _gloaderList.emplace_back(line);
      line.SetUrl(ToolKits::GetFightIconUrl("energy_line"));
      line.SetWidth(std::trunc(column.Width()));
      place(line, i);
    }
    gui::Widget& light = Require(gui::Packages::Create(kFightPackage, "energy_light_effect"), "the energy light");
    _gObjectList.emplace_back(light);
    // Stretches the light to one segment whatever its designed size: 100 high at scale 1, on a
    // segment of 50, gets the scale 0.5.
    light.Scale.y = segmentHeight * light.Scale.y / light.Height();
    // Counted from the bottom up: of four lights the first has three segments above it and the
    // last has none.
    place(light, segments - i);
    light.SetVisible(false);
  }
}

void FightViewCtrl::ClearAllEnergyEffect() {
  View->m_bar_v->SetHeight(0);
  // Matches what is on the screen after clearing, an empty bar and no lights. Any energy above 0
  // then counts as a change and is drawn on the next update.
  _preFrameEnergy = 0;
  DisposeAll(_gloaderList);
  DisposeAll(_gObjectList);
}

void FightViewCtrl::InitMechaPanel() {
  const std::shared_ptr<FightHeroData> vehicle = Player::Inst().Data.GetMechaHeroData();
  if (vehicle) {
    View->m_mechaBtn->m_btnIconLoader->SetUrl(ToolKits::GetFightIconUrl(VehicleRow(*vehicle)->IconInFight));
    View->m_mechaBtn->m_btnIconBtn->OnClick.Set(*this, [this] { OnMechaBtnClick(); });
    SetMechaEnergyProgress(0);
  }
  // Comes last because it blanks the text that SetMechaEnergyProgress may just have written.
  RefreshMechaPanel(vehicle != nullptr);
}

void FightViewCtrl::RefreshMechaPanel(bool flag) {
  View->m_mechaBtnPanel->SetVisible(flag);
  if (flag) View->m_mechaBtn->m_energyText->SetText("");
}

// The bar runs to 100, so 30 of 120 sets it to 25. The mask stays until the charge reaches the
// capacity, and also when there is no capacity or it is 0.
void FightViewCtrl::SetMechaEnergyProgress(float curEnergy) {
  const std::optional<float> capacity = MaxVehicleEnergy();
  FUI_Mecha_Btn& button = *View->m_mechaBtn;
  if (capacity) button.m_energyText->SetText(fmt::format("{}/{}", Truncate(curEnergy), Truncate(*capacity)));

  const bool canCharge = capacity && *capacity != 0;
  View->m_mechaEnergyProgress->SetValue(canCharge ? curEnergy / *capacity * 100 : 0);
  button.m_btnIconBtnMask->SetVisible(!canCharge || curEnergy < *capacity);
}

// Does nothing unless a hero of the squad lives and the energy reaches the GundaEnergy of the
// vehicle's row.
void FightViewCtrl::OnMechaBtnClick() {
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  if (!arena || arena->LivingHeros(kSquad).empty()) return;
  const std::shared_ptr<FightHeroData> vehicle = Player::Inst().Data.GetMechaHeroData();
  const std::optional<float> energy = VehicleEnergy();
  if (!vehicle || !energy || *energy < static_cast<float>(VehicleRow(*vehicle)->GundaEnergy)) return;

  BuffChangeBody::Instance().AddBuff(vehicle);
  // Redraws the cooldowns at once instead of on the next frame.
  UpdateActivatreSkillCD();
}

// Plays the sound only on the step from below 1 to 1 or more: 0.9 and then 1 plays it, a further 1
// is silent.
void FightViewCtrl::SetLeaderCDValue(float percent) {
  const bool wasFull = std::exchange(FullFlag, percent >= 1);
  if (FullFlag && !wasFull) AudioMgr::Play(_skillFinishSound);
}

void FightViewCtrl::DoLeaderSkill() {
  Leader& leader = *Leader::Instance();
  if (!leader.CanUseLeaderSkill()) return;
  // The energy is spent only when the skill succeeds, so a failed try can be repeated.
  if (leader.CurHero->MyCtrl->DoSkill(leader.LeaderSkillId, false) == TreeStatus::Success) leader.ResetEnergyNum();
}

}  // namespace darbi
