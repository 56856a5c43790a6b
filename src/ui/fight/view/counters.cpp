// The killing spree's badge, the reward tokens, and the popups of buffs' counts.

#include "arena/arena_mgr.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/units.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_view_ctrl.h"
#include "ui/world/fight_camera.h"
#include "units/entity.h"

namespace darbi {
namespace {

// Draws three kinds of counters over the fight. The badge pulses on each update that shows it,
// through a single tween kept in a member, so that a new update can cut off the pulse before it.
// The tokens are redrawn whole: all slots are hidden, then filled from the first on with the
// rewards that are found. A popup is taken from a pool for its type and goes back when its
// transition ends, so popups that overlap in time are separate panels.
constexpr float kPulseScale = 1.2f;
/// For each way.
constexpr float kPulseSeconds = 0.05f;

struct Token {
  int itemId;
  std::string_view icon;
};

/// In the order in which they take the slots.
constexpr Token kTokens[] = {{FightViewCtrl::GoldId, "ui://CommonBoth/Gold"},
                             {FightViewCtrl::SummonToken, "ui://Items/Pets_material_1"},
                             {FightViewCtrl::DiamondId, "ui://CommonBoth/diamond"}};

struct TokenSlot {
  gui::Loader& icon;
  gui::Widget& plate;
  gui::Widget& count;

  // Const although it hides and shows, since it changes the widgets that are referred to and not
  // the slot itself.
  void SetVisible(bool visible) const {
    icon.SetVisible(visible);
    plate.SetVisible(visible);
    count.SetVisible(visible);
  }
};

// The slots hold references into the view, so they are made anew for each use and must not outlive
// its widgets.
std::array<TokenSlot, 3> SlotsOf(const FUI_Quantity& tokens) {
  return {{{*tokens.m_n41, *tokens.m_n38, *tokens.m_n35},
           {*tokens.m_n40, *tokens.m_n37, *tokens.m_n36},
           {*tokens.m_n42, *tokens.m_n39, *tokens.m_n18}}};
}

/// The places in a popup's effect data.
enum PopupData { kPopupType = 1, kBindPoint = 2, kMultiplier = 3 };

/// This type's component is not centred on its position.
constexpr int kShiftedPopup = 1;
const Vec2 kPopupShift{-110, -40};

}  // namespace

// A level outside the three counters still pulses the badge, but leaves its page and texts as they
// were.
void FightViewCtrl::UpdateKillSpeedView(bool show, int level, int count) {
  const Handle<FUI_MonsterKill> badge = View->m_n63;
  badge->SetVisible(show);
  if (!show) return;

  const auto scale = [this, badge](float from, float to) {
    return Tweens::Value(*this, from, to, kPulseSeconds, [badge](float value) { badge->Scale = Vec2(value); })
        .SetGroup(TweenGroup::Interface);
  };
  // Killed before the scale is reset, or the old tween would go on writing its own values: a pulse
  // cut off at 1.1 starts again from 1.
  _killingspeedTween.Kill();
  badge->Scale = Vec2(1);
  // The way back takes the place of the way out in the same member, so the kill above reaches
  // whichever half is running.
  _killingspeedTween = scale(1, kPulseScale).OnComplete([this, scale] { _killingspeedTween = scale(kPulseScale, 1); });

  const std::array counts = {badge->m_n63->m_n63, badge->m_n65->m_n63, badge->m_n66->m_n63};
  if (level < 0 || level >= CountOf(counts)) return;
  badge->m_c1->SetSelectedIndex(level);
  At(counts, level)->SetText(std::to_string(count));
}

// The index moves on only for a token that is found, so no gap is left: with gold and diamonds but
// no summon tokens, the diamonds take slot 2 and slot 3 stays hidden.
void FightViewCtrl::UpdateTokenView() {
  for (const TokenSlot& slot : SlotsOf(*View->m_n62)) slot.SetVisible(false);
  int tokenIndex = 1;
  for (const Token& token : kTokens) {
    if (const XInt32* count = ArenaMgr::CurFightRewards().Find(token.itemId)) {
      TokenView(tokenIndex++, *count, token.icon);
    }
  }
}

void FightViewCtrl::TokenView(int tokenIndex, int count, std::string_view icon) {
  const auto slots = SlotsOf(*View->m_n62);
  // Indices count from 1 here, and from 0 in the array.
  if (tokenIndex < 1 || tokenIndex > CountOf(slots)) return;
  const TokenSlot& slot = At(slots, tokenIndex - 1);
  slot.icon.SetUrl(icon);
  slot.SetVisible(true);
  slot.count.SetText(std::to_string(count));
}

// Shows the count times the multiplier: a count of 4 with a multiplier of 0.5 reads 2.
void FightViewCtrl::ShowUIEffect(int count, const std::vector<XFloat>& effectData, Entity& followEntity) {
  const auto entry = [&](PopupData place) { return At(effectData, place, "a popup's effect data").GetRawValue(); };
  const int type = Truncate(entry(kPopupType));
  const auto bindPoint = ConfigDataMgr::RequireConfigData<BindPointConfig>(Truncate(entry(kBindPoint)));
  // The multiplier is optional. Data with three entries ends at the bind point, and the count is
  // then shown as it is.
  const float multiplier = CountOf(effectData) > kMultiplier ? entry(kMultiplier) : 1;

  const Handle<gui::Panel> popup = TakePopup(type);
  if (!popup) return;
  // Captures by value because it also runs after this method has returned, at the end of the
  // transition.
  const auto keep = [this, popup, type] {
    popup->SetVisible(false);
    _pool.GetOrAdd(type).push_back(popup);
  };

  const std::string& pointName = bindPoint->BindPointName;
  const Handle<SceneObject> point = followEntity.HangPointsDic.GetOr(pointName);
  if (!point) {
    Log::Error("  name    {} 缺少 {} 挂载点", followEntity.Object().Name, pointName);
    // The popup has already left the pool, so it has to be put back on this way out too.
    return keep();
  }
  const Vec2 position = ToolKits::GetWorldPosToVIZOVector2(point->Position());
  popup->SetPosition(type == kShiftedPopup ? position + kPopupShift : position);
  popup->Child("n65").SetText(Text::From(multiplier * static_cast<float>(count)));
  popup->SetVisible(true);
  popup->GetTransition("t0")->Play(*this, keep);
}

// Gives an empty handle when no panel comes of the type's URL, and the caller then shows nothing.
Handle<gui::Panel> FightViewCtrl::TakePopup(int type) {
  if (!_content) {
    _content = gui::Create<gui::Panel>();
    _content->Name = "BuffEffContent";
    View->AddChild(*_content);
  }
  // A type keeps its entry after its last popup is taken, so the list that is found may be empty.
  if (auto* finished = _pool.Find(type); finished && !finished->empty()) {
    const Handle<gui::Panel> popup = finished->back();
    finished->pop_back();
    return popup;
  }
  const auto popup = gui::Cast<gui::Panel>(gui::Packages::CreateFromUrl(fmt::format("ui://Fight/BuffCount_{}", type)));
  if (popup) _content->AddChild(*popup);
  return popup;
}

}  // namespace darbi
