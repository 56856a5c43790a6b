/*
 * Filters drop rows by the player's chapter and by hero level, keeping their order, then passes
 * the survivors to TriggerCtrl, which may still change the list before it is returned.
 */
#include "combat/rules/drop_filter.h"

#include "arena/arena_mgr.h"
#include "combat/rules/trigger_ctrl.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/drops.h"
#include "services/player/player.h"
#include "units/battler.h"

namespace darbi {
namespace {

bool IsInSomeRange(int value, const Rows<int>& ranges, std::string_view field) {
  // Both ends count: with [1, 10] and [20, 30], 10 passes and 15 does not. No ranges means no
  // match, so empty ChapterIds are let through by the caller, while empty HeroLevels reject a drop
  // that belongs to a hero.
  return std::any_of(ranges.begin(), ranges.end(), [&](const std::vector<int>& range) {
    return At(range, 0, field) <= value && value <= At(range, 1, field);
  });
}

bool Applies(const DropConfig& drop, int chapter, Handle<Battler> battler) {
  if (!drop.ChapterIds.empty() && !IsInSomeRange(chapter, drop.ChapterIds, "a range of DropConfig.ChapterIds")) {
    return false;
  }
  if (drop.Belong == 0) return true;
  // Tested after the chapter, so a drop ruled out there never needs a unit.
  if (!battler) Fail("DropConfig {} belongs to a hero, but the drop has no unit", drop.Id);
  const int level = ArenaMgr::Instance()->GetHeroLv(drop.Belong, battler->GroupId, !drop.IsHeroAlive);
  return level != -1 && IsInSomeRange(level, drop.HeroLevels, "a range of DropConfig.HeroLevels");
}

}  // namespace

Rows<int> ToolKits::GetDropConfigIdByTrigger(Handle<Battler> battler, const Rows<XInt32>& dropConfigIds) {
  const int chapter = Player::Inst().Data.GetMaxUnLockMainChapter();
  Rows<int> kept;
  for (const std::vector<XInt32>& row : dropConfigIds) {
    const int dropId = At(row, 0, "an entry of DropRandomConfig.DropConfigID");
    // Id 0 is kept without a config lookup.
    if (dropId == 0 || Applies(*ConfigDataMgr::RequireConfigData<DropConfig>(dropId), chapter, battler)) {
      kept.push_back({dropId, At(row, 1, "an entry of DropRandomConfig.DropConfigID")});
    }
  }
  TriggerCtrl::Inst().Handle(battler, kept);
  return kept;
}

}  // namespace darbi
