// The boss bar with its trail, shields and buffs, and the damage done to a world boss or a lucky boss.

#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "combat/buffs/buff.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/json/json.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/skills.h"
#include "foundation/util/text_digit_changer.h"
#include "services/player/player.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/monster.h"

namespace darbi {
namespace {

using ChapterType = PlayerData::DungeonType;
using TextDigitChanger::Double2String;

constexpr float kTrailSeconds = 0.8f;
constexpr float kLuckyBarSeconds = 0.2f;
constexpr int kBestDamageText = 2553;
/// The `ShowType` of a dungeon whose goal is a number of kills.
constexpr int kShowsKillProgress = 1;

/// The stretch of damage that the lucky boss's bar stands for.
struct DamageLevel {
  // Counts from 0, which is the stretch before the first threshold.
  int64_t number;
  // The damage at which the level begins. The bar shows what lies above it as a share of `span`.
  int64_t base;
  int64_t span;
  /// Where the next level begins.
  double end;
};

/// Past the last threshold, each further level is as long as all the listed ones together.
DamageLevel LevelOf(int64_t damage, const std::vector<double>& thresholds) {
  const auto total = static_cast<double>(damage);
  // Needs at least one threshold; UpdateBossTotalHurt returns before this when the list is empty.
  const double last = At(thresholds, CountOf(thresholds) - 1, "the lucky boss's thresholds");
  if (total < last) {
    // Damage equal to a threshold already belongs to the next level. With {100, 300, 600}, 50
    // gives level 0 from 0 to 100, and 300 gives level 2 from 300 to 600. The search finds an
    // entry because the total is below the last one.
    const auto next = std::ranges::find_if(thresholds, [&](double each) { return each > total; });
    const int64_t base = next == thresholds.begin() ? 0 : Truncate<int64_t>(*std::prev(next));
    return {next - thresholds.begin(), base, WrappingSubtract(Truncate<int64_t>(*next), base), *next};
  }
  // With {100, 300, 600}, damage of 1300 makes 2 rounds of 600: level 2 + 3 - 1 = 4, from 1200 to
  // 1800. Damage of exactly 600 makes 1 round and level 3, which follows on from the listed levels
  // 0 to 2. The minimum of 1 keeps the number from falling back among those.
  const int64_t rounds = std::max<int64_t>(Truncate<int64_t>(total / last), 1);
  const double base = last * static_cast<double>(rounds);
  return {WrappingAdd(rounds, CountOf(thresholds) - 1), Truncate<int64_t>(base), Truncate<int64_t>(last), base + last};
}

/// 0 of nothing is 0.
float Percent(double part, double whole) { return whole == 0 ? 0 : static_cast<float>(part / whole) * 100; }

bool IsOnBossBar(const Battler& battler) {
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  if (!arena) return false;
  // With no boss listed, any battler passes. Otherwise it has to be a Monster, which Require
  // insists on, and of the first group.
  if (arena->Boss.empty()) return true;
  const auto* monster = dynamic_cast<const Monster*>(&battler);
  return Require(monster, "the boss bar's monster").BossGroupId == arena->FirstBossGroupType;
}

Tween Slide(const Tracked& owner, Handle<gui::ProgressBar> bar, float from, float to, float seconds) {
  // The handle is captured by value, since the tween goes on after this function has returned.
  return Tweens::Value(owner, from, to, seconds, [bar](float value) { bar->SetValue(value); })
      .SetEase(Ease::InQuad)
      .SetGroup(TweenGroup::Interface);
}

}  // namespace

void FightViewCtrl::InitBossBloodAndProgressVisible() {
  View->m_n37->SetVisible(SceneMgr::inst().Dungeon().ShowType == kShowsKillProgress);
}

void FightViewCtrl::UpdateBossBlood(Battler& battler) {
  if (!IsOnBossBar(battler)) return;
  if (SceneMgr::inst().ChapterType() == ChapterType::LuckyMonster) return UpdateBossTotalHurt();

  ArenaMgr& arena = *ArenaMgr::Instance();
  arena.ResetBossHp();
  FUI_BossBlood& bar = *View->m_n16;
  // Read before the bar is set, because the trail starts from the old value. On a drop from 80 to
  // 65 the bar jumps to 65 at once, and the mask slides after it in 0.8 seconds.
  const auto start = static_cast<float>(bar.Value());
  const float end = Percent(arena.CurBossHp, arena.MaxBossHp);
  // The boss bar takes the place of the kill progress bar.
  View->m_n37->SetVisible(false);
  bar.SetVisible(true);
  bar.SetValue(end);
  bar.m_n19->SetText(Text::From(arena.CurBossHp));

  // Stores the new group while comparing the old one. For a group drawn for the first time the
  // mask jumps to the value, so that no trail runs from the previous boss's health.
  if (std::exchange(_curBossGroup, arena.FirstBossGroupType) == arena.FirstBossGroupType) {
    // An earlier trail runs on, on purpose: the newest steps last, and each one's end may break the bar.
    _bossBloodGTweent = Slide(*this, bar.m_mask, start, end, kTrailSeconds).OnComplete([this] {
      BreakBossBarIfEmpty();
      _bossBloodGTweent = {};
    });
  } else {
    bar.m_mask->SetValue(end);
  }
}

void FightViewCtrl::BreakBossBarIfEmpty() {
  try {
    FUI_BossBlood& bar = *View->m_n16;
    // Several trails can end on an empty bar, and the visible effect tells the later ones that the
    // break is already playing. A bar that has been refilled in the meantime is left alone.
    if (bar.Value() > 0 || bar.m_n22->IsVisible()) return;
    bar.m_n19->SetVisible(false);
    bar.m_n22->SetVisible(true);
    gui::Transition& light = *bar.m_n22->GetTransitionAt(0);
    light.Stop();
    light.Play(bar, [&bar] {
      // Puts the parts back as the next boss needs them: the bar hidden and at full scale, its
      // text on and the effect off.
      bar.SetVisible(false);
      bar.Scale = Vec2(1);
      bar.m_n19->SetVisible(true);
      bar.m_n22->SetVisible(false);
    });
  } catch (const Error&) {
    // An error stops here, so that it does not leave the tween's callback.
    Log::Error(" Boss 血条报错 ");
  }
}

Handle<gui::ProgressBar> FightViewCtrl::SetBossShield(int shieldType) {
  const FUI_BossBlood& bar = *View->m_n16;
  const std::pair<int, Handle<gui::ProgressBar>> shields[] = {{Battler::ShieldTypeAll, bar.m_Shield},
                                                              {Battler::ShieldTypeNormal, bar.m_normalShield},
                                                              {Battler::ShieldTypeSkill, bar.m_skillShield}};
  // Stays empty for a type that is not in the table. All three shields are then hidden, and the
  // caller falls back on `m_Shield`.
  Handle<gui::ProgressBar> shown;
  for (const auto& [type, shield] : shields) {
    shield->SetVisible(type == shieldType);
    if (type == shieldType) shown = shield;
  }
  return shown;
}

void FightViewCtrl::UpdateBossShieldValue(Battler& battler, int shieldType) {
  if (!IsOnBossBar(battler)) return;
  ArenaMgr& arena = *ArenaMgr::Instance();
  arena.ResetBossHp();
  FUI_BossBlood& bar = *View->m_n16;
  const Handle<gui::ProgressBar> shown = SetBossShield(shieldType);
  if (arena.CurBossShieldHp <= 0) {
    bar.m_Shield->SetValue(0);
    // With the shield gone, the health is drawn as a share of MaxBossHp alone again.
    return UpdateBossBlood(battler);
  }

  gui::ProgressBar& shield = shown ? *shown : *bar.m_Shield;
  const double shielded = arena.CurBossShieldHp + arena.CurBossHp;
  // The shield's bar reaches to health plus shield. With a maximum of 1000, health 600 and shield
  // 300 put it at 90. Health 900 and shield 300 exceed the maximum, so their sum of 1200 becomes
  // the full length: the health shrinks to 75 and the shield's bar is full.
  if (arena.MaxBossHp >= shielded) {
    shield.SetValue(shielded / arena.MaxBossHp * 100);
  } else {
    bar.SetValue(arena.CurBossHp / shielded * 100);
    shield.SetValue(gui::ProgressBar::kMax);
  }
  bar.SetVisible(true);
  bar.m_n19->SetText(Double2String(arena.CurBossHp));
}

void FightViewCtrl::SetBossBuffIcon(Battler& defender) {
  if (!defender.IsBoss()) return;
  const auto& buffs = defender.BuffDict;
  for (const auto& [id, buff] : buffs) {
    const auto row = ConfigDataMgr::RequireConfigData<BuffConfig>(id);
    // New ids go to the end, so icons that are already shown keep their order.
    if (Contains(row->ShowIconType, BattlerDefine::Boss) && !Contains(_bossBuffID, id)) _bossBuffID.push_back(id);
  }
  // Has to come before the drawing, which looks each remaining id up in `buffs`.
  std::erase_if(_bossBuffID, [&](int id) { return !buffs.Contains(id); });

  gui::List& icons = View->m_n16->Child<gui::List>("n32");
  icons.RemoveChildrenToPool();
  for (const int id : _bossBuffID) {
    const gui::Panel& icon = *gui::Cast<gui::Panel>(icons.AddItemFromPool("ui://Fight/F_C_buffIcon"));
    icon.Child<gui::Loader>("n0").SetUrl(ConfigDataMgr::RequireConfigData<BuffConfig>(id)->Icon);
    const int stacks = buffs.At(id)->Count;
    // The text is set even for a single stack, since an icon from the pool may still carry an
    // earlier count.
    icon.Child("n1").SetText(stacks >= 2 ? std::to_string(stacks) : "");
  }
}

void FightViewCtrl::UpdateBossTotalHurt() {
  constexpr std::string_view kUndrawn = "the lucky boss's damage bar is not drawn";
  if (!useCSharpFN) {
    if (HasScriptFunction("UpdateBossTotalHurt", kUndrawn)) _fightViewLuaTab.Call("UpdateBossTotalHurt");
    return;
  }
  // No value means that the scripts have not been asked yet; an empty list means that they gave
  // nothing.
  if (!_luckMonsterHurtLevels) ReadLuckyThresholds(kUndrawn);
  // Without thresholds there are no levels to draw.
  if (_luckMonsterHurtLevels->empty()) return;

  gui::ProgressBar& bar = View->Child<gui::ProgressBar>("n100");
  bar.SetVisible(true);
  const int64_t damage = ArenaMgr::Instance()->luckMonsterHurt;
  const DamageLevel level = LevelOf(damage, *_luckMonsterHurtLevels);
  // A new level fills from 0 rather than from where the last one stood. `_lastLevel` starts at -1,
  // so the first drawing counts as new too.
  if (std::exchange(_lastLevel, level.number) != level.number) bar.SetValue(0);

  bar.Child("n31").SetText(std::to_string(level.number));
  bar.Child("n18").SetText(fmt::format("{}/{}", Double2String(static_cast<double>(damage)), Double2String(level.end)));
  // With thresholds {100, 300}, damage of 150 is 50 into a level of 200, which fills 25 per cent.
  const float filled =
      Percent(static_cast<double>(WrappingSubtract(damage, level.base)), static_cast<double>(level.span));
  _bossBloodGTweent = Slide(*this, bar, static_cast<float>(bar.Value()), filled, kLuckyBarSeconds);
}

void FightViewCtrl::ReadLuckyThresholds(std::string_view without) {
  // They are asked for once: a script that gives none is told once too.
  _luckMonsterHurtLevels.emplace();
  if (!HasScriptFunction("GetLuckBossLevelHurt", without)) return;
  try {
    // If the call or the parsing throws, nothing is assigned and the empty list from above stays.
    _luckMonsterHurtLevels =
        FromJsonText<std::vector<double>>(_fightViewLuaTab.Call<std::string>("GetLuckBossLevelHurt"));
  } catch (const Error& error) {
    Log::Error("FightView.GetLuckBossLevelHurt gave no JSON list of numbers ({}), so {}", error.what(), without);
    return;
  }
  if (_luckMonsterHurtLevels->empty()) Log::Error("FightView.GetLuckBossLevelHurt gave no thresholds, so {}", without);
}

void FightViewCtrl::SetUI() {
  if (SceneMgr::inst().ChapterType() != ChapterType::LuckyMonster) return;
  View->m_n73->m_n74->SetText(ConfigDataMgr::GetTextById(kBestDamageText));
  // The player's stored best, in the same text field that SetWorldBossHurtNum writes to.
  View->m_n73->m_n75->SetText(Double2String(Player::Inst().Data.MaxActHurt));
}

void FightViewCtrl::ShowWorldBossHurt() {
  const int type = SceneMgr::inst().ChapterType();
  if (type != ChapterType::WorldBoss && type != ChapterType::LuckyMonster) return;
  View->m_n73->SetVisible(true);
  View->m_n38->SetVisible(false);
}

void FightViewCtrl::SetWorldBossHurtNum(const OrderedMap<XInt32, XDouble>& hurtNum) {
  int64_t sum = 0;
  // Each entry loses its fraction before it is added: 10.7 and 5.6 make 15, not 16. A sum too
  // large for 64 bits wraps round.
  for (const auto& [key, hurt] : hurtNum) sum = WrappingAdd(sum, Truncate<int64_t>(hurt.GetRawValue()));
  View->m_n73->m_n75->SetText(std::to_string(sum));
}

}  // namespace darbi
