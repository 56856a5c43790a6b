/*
 * Turns an item into its effect on the fight. `Handle` packs its arguments into a `Pick`, passes
 * it to the handler that `kHandlers` lists for the item's type, and then does the common part:
 * effect, power, buffs, marks and tips. A random item re-enters `Handle` through `Apply`, so
 * hand-overs can nest, and the drawn item is finished before the random one. A handler that raises
 * skips the common part of its item.
 */
#include "projectiles/props/picke_prop_ctrl.h"

#include "arena/arena_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "arena/stats/stats_mgr.h"
#include "combat/buffs/buff_mgr.h"
#include "engine/base/scope_exit.h"
#include "engine/math/random.h"
#include "foundation/config/records/drops.h"
#include "foundation/config/records/heroes.h"
#include "foundation/config/records/items.h"
#include "foundation/toolkits/lookups.h"
#include "projectiles/audio/audio_mgr.h"
#include "projectiles/props/item_fields.h"
#include "services/player/game_data.h"
#include "services/player/player.h"
#include "ui/bindings/fight_view.h"
#include "ui/fight/fight_view_ctrl.h"
#include "units/control/leader.h"
#include "units/hero.h"

// The hand-over, and the kinds that take effect at once. The choices are in item_choices.cpp.
namespace darbi {
namespace {

using ConfigDataMgr::RequireConfigData;

struct KindHandler {
  PropType kind;
  void (PickePropCtrl::*handle)(const PickePropCtrl::Pick&);
};

// A type without an entry still gets the common part of `Handle`. List a type at most once, since
// the search doesn't stop at a match and would run a second handler too. A handler shared by
// several types has to read the type from the item to tell them apart.
constexpr KindHandler kHandlers[] = {
    {PropType::Package, &PickePropCtrl::PackageEvent},
    {PropType::Buff, &PickePropCtrl::BuffEvent},
    {PropType::Hero, &PickePropCtrl::HeroEvent},
    {PropType::ThreeChooseOne, &PickePropCtrl::ThreeChooseOneEvent},
    {PropType::ReviveHero, &PickePropCtrl::ReviveHeroEvent},
    {PropType::Random, &PickePropCtrl::RandomEvent},
    {PropType::TwoChooseOne, &PickePropCtrl::TwoChooseOneEvent},
    {PropType::TwoChooseOne_2, &PickePropCtrl::TwoChooseOneEvent2},
    {PropType::Equip, &PickePropCtrl::EquipEvent},
    {PropType::MulChooseMul, &PickePropCtrl::MultipleChooseMultipleEvent},
    {PropType::FighteShop, &PickePropCtrl::FightShopEvent},
    {PropType::UnlimitedMulChooseMul, &PickePropCtrl::MultipleChooseMultipleEvent},
    {PropType::ThreeChooseOneAgain, &PickePropCtrl::ThreeChooseOneEvent},
    {PropType::MulChooseMulAgain, &PickePropCtrl::MultipleChooseMultipleEvent},
    {PropType::MulGetBuild, &PickePropCtrl::MultipleChooseMultipleEvent},
    {PropType::CreateMultiItem, &PickePropCtrl::CreateMultiItem},
};

/// The first entry of a revive item's `Function`.
enum ReviveMode { ReviveThatHero = 1, ReviveSomeHeroes = 2 };

/// Random items that only ever draw each other would otherwise overflow the stack.
constexpr int kMostNestedDraws = 64;

int GroupOf(Handle<Hero> owner) { return owner ? owner->GroupId : GameData::MasterHeroGroupId; }

// The roster is the master group's, while the heroes on the map are those of `group`. A squad-wide
// item raises just the roster heroes who are on the map; an item for one hero raises that hero's
// entry, on the map or not. The product is truncated: a factor of 1.5 turns a power of 101 into
// 151. Factors of 1 or less change nothing.
void MultiplyPower(const ItemConfig& item, int group) {
  if (item.ItemPows.empty() || !(item.ItemPows[0] > 1)) return;
  const Roster* roster = Player::Inst().Data.CurrentSceneHeros().Find(GameData::MasterHeroGroupId);
  if (!roster) return;
  const auto* onMap = ArenaMgr::Instance()->AllHeroDic.Find(group);
  const bool isForAll = BelongsToSquad(item.Belong);
  for (const std::shared_ptr<FightHeroData>& data : *roster) {
    if (isForAll ? !(onMap && onMap->Contains(data->Id)) : data->Id != item.Belong) continue;
    data->Power = Truncate<int64_t>(item.ItemPows[0] * static_cast<float>(data->Power));
    if (const Handle<Hero> hero = onMap ? onMap->GetOr(data->Id) : nullptr) hero->Power = data->Power;
    if (!isForAll) return;
  }
}

void MarkTaken(CountTable& book, int code) {
  if (int* mark = book.Find(code)) *mark = 1;
}

void Dismiss(Hero& hero) {
  hero.Suicide(false, true);
  hero.SetActive(false);
}

// The position is that of the controlled hero if it is one of the pair, or else of the first; the
// rotation is the first one's. Both are read before the pair is dismissed.
void Merge(const std::vector<Handle<Hero>>& pair, const ConfigRef<HeroConfig>& row) {
  Hero& merged = *SpawnMgr::Instance()->SpawnHero(row);
  for (const int effectId : row->StarLvlEffect) merged.GetEffect(effectId, true);
  merged.SetBornPos(pair[PickePropCtrl::FindLeaderIdx(pair)]->Position());
  merged.Object().SetRotation(pair.front()->Object().Rotation());
  for (const Handle<Hero> hero : pair) Dismiss(*hero);
}

}  // namespace

std::optional<PropPose> PropPose::Of(Handle<SceneObject> object) {
  if (!object) return std::nullopt;
  return PropPose{object->Position(), object->Rotation()};
}

const ItemConfig& PickePropCtrl::Pick::Item() const { return Require(itemConfig, "the item's row"); }

// With neither an owner nor a leader the answer is null. The type is written `darbi::Handle`
// throughout this class because plain `Handle` names its method.
Handle<Hero> PickePropCtrl::Pick::Taker() const {
  const darbi::Handle<Leader> leader = Leader::Instance();
  return owner || !leader ? owner : leader->CurHero;
}

PickePropCtrl& PickePropCtrl::Inst() { return Global<PickePropCtrl>(); }

void PickePropCtrl::Handle(ConfigRef<ItemConfig> itemConfig, std::optional<PropPose> tr, darbi::Handle<Hero> owner,
                           ConfigRef<DropConfig> dropData, bool isShow, bool showTips) {
  const Pick pick{std::move(itemConfig), tr, owner, std::move(dropData)};
  const ItemConfig& item = pick.Item();
  ArenaMgr& arena = Require(ArenaMgr::Instance(), "the fight");
  AudioMgr::Play(SoundOf(item, ItemSound::PickUp));
  // Counted before the handler runs, whereas `pickItems` goes up at the very end, so a handler
  // finds this pick in the first count and not yet in the second.
  StatsMgr::PickePropCount().Plus(item.Code, 1);
  for (const KindHandler& handler : kHandlers) {
    if (handler.kind == static_cast<PropType>(item.Type)) (this->*handler.handle)(pick);
  }

  const darbi::Handle<Hero> taker = pick.Taker();
  if (taker) taker->GetEffect(EffectOf(item, ItemEffect::PickUp), true);
  MultiplyPower(item, GroupOf(taker));
  if (taker) BuffMgr::DoPickTriggerBuff(*taker, item.Code);

  if (isShow && item.Belong != 0) ArenaMgr::FightSelectItems().push_back(item.Code);
  MarkTaken(arena.abilityChoices, item.Code);
  MarkTaken(arena.abilityRecommend, item.Code);
  if (showTips && item.IsHaveTips) {
    FightViewCtrl& display = *FightViewCtrl::Instance();
    if (!display.View->m_n52->IsVisible()) display.ShowSeletPropTips(item);
  }
  ++arena.pickItems.GetOrAdd(item.Code);
}

// An item from `Apply` has no drop row, so a package that comes that way raises. A `MinCount`
// below 1 gives no reward.
void PickePropCtrl::PackageEvent(const Pick& pick) {
  const int toolId = FunctionOf(pick.Item(), 0);
  if (!pick.dropData) Fail("ItemConfig {}: a package needs a drop row for its count", pick.Item().Code);
  if (pick.dropData->MinCount < 1) return;

  int count = Random::Range(pick.dropData->MinCount, WrappingAdd(pick.dropData->MaxCount, 1));
  const bool isGold = RequireConfigData<ToolConfig>(toolId)->Type == static_cast<int>(ToolKits::ToolType::Gold);
  if (const darbi::Handle<Hero> taker = pick.Taker(); isGold && taker) {
    // The bonus is a share of the count and is truncated: 10 gold with an extra of 0.25 gives 10 +
    // 2 = 12.
    const auto extra = static_cast<float>(taker->GetAttribute(AttributeEnum::EXTRAGOLD));
    count = WrappingAdd(count, Truncate(static_cast<float>(count) * extra));
  }
  ArenaMgr::AddFightReward(toolId, count);
}

void PickePropCtrl::BuffEvent(const Pick& pick) {
  const darbi::Handle<Hero> taker = pick.Taker();
  if (!taker) return;
  for (const int buffId : pick.Item().Function) BuffMgr::AddBuff(taker, *taker, buffId);
}

// The hero is spawned before the limit is checked, because a merge replaces two heroes by one and
// can make room. Say the limit is 5 and the newcomer is the sixth: after any merge the squad is
// left as it is; otherwise both counters are taken back and the newcomer is dismissed.
void PickePropCtrl::HeroEvent(const Pick& pick) {
  const ConfigRef<HeroConfig> row = HeroOf(pick.Item());
  Hero& hero = *SpawnMgr::Instance()->SpawnHero(row);
  StatsMgr& stats = *StatsMgr::Instance();
  stats.PickedHeroTypeCount.Plus(row->Type, 1);
  ++stats.PickedHeroCount;

  const PropPose pose = pick.tr ? *pick.tr : *PropPose::Of(Leader::Instance()->Object());
  const darbi::Handle<Hero> taker = pick.Taker();
  hero.SetBornPos(pose.position);
  hero.Object().SetRotation(pose.rotation);

  bool hasMerged = false;
  std::vector<darbi::Handle<Hero>> pair;
  // Levels are tried upwards, so a merged hero already stands when the next level is searched. The
  // top level is left out: with a maximum of 3, pairs are sought at 1 and 2.
  for (int starLv = 1; starLv < ArenaMgr::MaxStarLv(); ++starLv) {
    if (!FindHerosByStarLv(row->ID, taker ? *taker : hero, starLv, pair)) continue;
    Merge(pair, row);
    hasMerged = true;
  }
  if (hasMerged || CountOf(ArenaMgr::Instance()->LivingHeros(hero.GroupId)) <= ArenaMgr::MaxHeroCount()) return;
  stats.PickedHeroTypeCount.Sub(row->Type, 1);
  --stats.PickedHeroCount;
  Dismiss(hero);
}

// On false the list may still hold the one hero that was found, so go by the result and not by the
// list.
bool PickePropCtrl::FindHerosByStarLv(int id, const Battler& battler, int starLv,
                                      std::vector<darbi::Handle<Hero>>& heros) {
  heros.clear();
  for (const darbi::Handle<Hero> hero : ArenaMgr::Instance()->LivingHeros(battler.GroupId)) {
    if (hero->Row().ID == id && hero->StarLv == starLv) heros.push_back(hero);
    if (heros.size() == 2) return true;
  }
  return false;
}

int PickePropCtrl::FindLeaderIdx(const std::vector<darbi::Handle<Hero>>& heros) {
  for (int i = 0; i < CountOf(heros); ++i) {
    if (heros[i] && heros[i]->IsLeader()) return i;
  }
  return 0;
}

// The second entry is read only for the two known modes; any other mode revives nobody.
void PickePropCtrl::ReviveHeroEvent(const Pick& pick) {
  const int mode = FunctionOf(pick.Item(), 0);
  if (mode == ReviveThatHero) ArenaMgr::Instance()->ReviveHero(FunctionOf(pick.Item(), 1));
  if (mode == ReviveSomeHeroes) ArenaMgr::Instance()->RandomReviveHero(FunctionOf(pick.Item(), 1));
}

// `Apply` leads back here when the drawn item is random too, and `_nestedDraws` counts that depth:
// 64 levels pass and the 65th raises. The `ScopeExit` stands before the increment, so the count
// goes back on every way out, the raise included.
void PickePropCtrl::RandomEvent(const Pick& pick) {
  const ScopeExit leave([this] { --_nestedDraws; });
  if (++_nestedDraws > kMostNestedDraws) Fail("ItemConfig {}: its draws only lead to further draws", pick.Item().Code);

  const auto group = RequireConfigData<DropRandomConfig>(FunctionOf(pick.Item(), 0));
  const int dropId = SpawnMgr::Instance()->GetDropRandIdByLimit(pick.Taker(), group->DropConfigID, false);
  if (dropId == 0) return;
  const auto item = RequireConfigData<ItemConfig>(RequireConfigData<DropConfig>(dropId)->ItemCode.GetRawValue());
  // An item with talk isn't handed over here, but given to `m_n52` to show.
  if (item->IsHaveTalk == 0) return Apply(item);
  FightViewCtrl::Instance()->View->m_n52->Show(item, item->IsHaveTalk);
}

void PickePropCtrl::EquipEvent(const Pick& pick) { ArenaMgr::CurEquipRewards().push_back(FunctionOf(pick.Item(), 0)); }

// Items from `Apply` carry no pose, so one of this kind has to come from a caller that passes one.
void PickePropCtrl::CreateMultiItem(const Pick& pick) {
  if (!pick.tr) Fail("ItemConfig {}: its drops need a place", pick.Item().Code);
  SpawnMgr::Instance()->SpawnProp(FunctionOf(pick.Item(), 0), pick.tr->position);
}

}  // namespace darbi
