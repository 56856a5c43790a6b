// The analytics records of a chapter's and a dungeon's start and end.
#include <numeric>

#include "arena/arena_mgr.h"
#include "arena/flow/fight_end_ctrl.h"
#include "arena/flow/scene_mgr.h"
#include "engine/base/log.h"
#include "foundation/config/records/dungeons.h"
#include "foundation/config/records/heroes.h"
#include "foundation/config/records/maps.h"
#include "foundation/toolkits/lookups.h"
#include "services/net/messages/requests.h"
#include "services/net/network_mgr.h"
#include "services/player/player.h"
#include "ui/fight/fight_progress_ctrl.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi {
namespace {

/// How many of the lowest and of the highest samples are reported.
constexpr size_t kExtremeCount = 5;
// Reported as the average when no sample was taken.
constexpr int kFpsWithoutSamples = 60;

// What FillSquad does about a hero whose row has no active skill: leave the skill out, or give up
// the whole log.
enum class WithoutSkill { Skip, Fail };

/// A log that cannot be built must not hold up the message that carries it.
template <class Record, class Fill>
std::optional<Record> Build(std::string_view failure, Fill fill) {
  // The record lives inside the try, so one that was filled halfway is dropped and the caller gets
  // nullopt.
  try {
    Record record;
    fill(record);
    return record;
  } catch (const std::exception& error) {
    Log::Error("{}{}", failure, ExceptionText(error));
    return std::nullopt;
  }
}

ArenaMgr& Arena() { return Require(ArenaMgr::Instance(), "the arena"); }

bool IsWin() { return Require(FightEndCtrl::Instance(), "the fight's judge").IsWin; }

// The fraction is cut off, not rounded: 57.9 is reported as 57.
int Completion() { return Truncate(FightProgressCtrl::Instance()->Value()); }

// Both lists are created even for an empty squad. Only a hero's first active skill is listed. With
// Skip the lists can differ in length, so their positions need not match: three heroes, one of
// them without a skill, give three ids and two skills.
template <class Record>
void FillSquad(Record& log, WithoutSkill withoutSkill) {
  auto& heroes = log.heroList.emplace();
  auto& skills = log.skillList.emplace();
  for (const HeroData& hero : Player::Inst().Data.SelectedHeros) {
    heroes.push_back(hero.Id);
    const auto row = ToolKits::RequireHeroConfig(hero.Id);
    if (!row->ActiveSkill.empty()) {
      skills.push_back(row->ActiveSkill.front());
    } else if (withoutSkill == WithoutSkill::Fail) {
      Fail("HeroConfig {}: ActiveSkill is empty", hero.Id);
    }
  }
}

// Reads the current chapter, dungeon and map from SceneMgr, so it has to run before the flow moves
// on to the next dungeon.
void FillDungeon(DungeonLog& log, WithoutSkill withoutSkill) {
  const SceneMgr& flow = SceneMgr::inst();
  log.chapterId = flow.Chapter().ID;
  log.dungeonId = flow.Dungeon().ID;
  log.abilityList = ArenaMgr::FightSelectItems();
  log.sceneId = flow.Scene().MapID;
  log.difficulty = flow.Chapter().DifficultyLevel;
  log.dungeonType = flow.Dungeon().Type;
  FillSquad(log, withoutSkill);
}

/// What the two end logs have in common.
template <class Record>
void FillEnd(Record& log, ArenaMgr& arena, int resultType) {
  // Sorts the arena's own list, so the order in which the samples came is lost. FillPerformance
  // relies on this.
  std::ranges::sort(arena.secFpsList);
  FillDungeon(log, WithoutSkill::Fail);
  // The duration is the number of frame rate samples, not a difference of times; sorting does not
  // affect it.
  log.duration = CountOf(arena.secFpsList);
  log.resultType = resultType;
  log.heroDie = ArenaMgr::HeroDieCounter();
  log.isWin = IsWin();
  log.completion = Completion();
  // Counts every boss in the list, unlike the boss bar, which sums one group.
  for (const Handle<Monster> boss : arena.Boss) log.bossHp += boss->Hp();
}

// With fewer than five samples it returns them all, so three samples appear in full in both the
// lowest and the highest list.
template <class T>
std::vector<T> Lowest(const std::vector<T>& sorted) {
  return {sorted.begin(), sorted.begin() + std::min(kExtremeCount, sorted.size())};
}

// The result stays in ascending order, with the largest sample last.
template <class T>
std::vector<T> Highest(const std::vector<T>& sorted) {
  return {sorted.end() - std::min(kExtremeCount, sorted.size()), sorted.end()};
}

template <class T>
double Mean(const std::vector<T>& samples, double whenEmpty) {
  if (samples.empty()) return whenEmpty;
  // The start value 0.0 makes the sum a double; an integer 0 would cut the fraction off at every
  // step.
  return std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
}

void SortPings(ArenaMgr& arena) {
  // The scripts fill this list, so the order has to hold for a NaN too.
  std::ranges::sort(arena.pingList, [](float a, float b) { return std::is_lt(std::strong_order(a, b)); });
}

/// Both lists are sorted by then.
void FillPerformance(C2GDungeonEndLog& log, const ArenaMgr& arena) {
  // Samples of 58, 59 and 59 average 58.67 and are reported as 58.
  log.avgFps = Truncate(Mean(arena.secFpsList, kFpsWithoutSamples));
  log.minFpsList = Lowest(arena.secFpsList);
  log.maxFpsList = Highest(arena.secFpsList);
  log.avgPing = static_cast<float>(Mean(arena.pingList, 0));
  log.minPingList = Lowest(arena.pingList);
  log.maxPingList = Highest(arena.pingList);
  log.disconnect = arena.disconnect;
}

// Only reads the arena; its counters are emptied elsewhere, by ClearDungeonLogs and
// StartStatistics.
void FillCounters(C2GDungeonEndLog& log, const ArenaMgr& arena) {
  log.abilityChoices = arena.abilityChoices;
  log.abilityRecommend = arena.abilityRecommend;
  log.dropItems = arena.dropItems;
  log.pickItems = arena.pickItems;
  log.totalSkillRelease = arena.totalSkillRelease;
  log.activeSkillRelease = arena.activeSkillRelease;
  log.heroKillCounter = arena.heroKillCounter;
  log.monsterKilledCounter = arena.monsterKilledCounter;
  log.heroHurtCounter = arena.heroHurtCounter;
  log.heroHurtCounterType = arena.heroHurtCounterType;
  log.heroBearHurtCounter = arena.heroBearHurtCounter;
  log.heroShieldBearHurtCounter = arena.heroShieldBearHurtCounter;
  log.heroCureCounter = arena.heroCureCounter;
  log.monsterHurtCounter = arena.monsterHurtCounter;
  log.luckMonsterHurt = arena.luckMonsterHurt;
  // Created in any case, so a fight without world boss damage sends an empty table rather than
  // none.
  auto& worldBossHurts = log.worldBossHurtDic.emplace();
  for (const auto& [level, hurt] : arena.bossHurtDic) worldBossHurts.Set(level, hurt);
}

/// By group: the hit points of the living, and the maximum of the living and the dead together.
OrderedMap<int, std::vector<double>> SquadHitPoints(const ArenaMgr& arena) {
  // Each entry is {current, maximum}. A living hero with 300 of 500 and a dead one with a maximum
  // of 400 give {300, 900}.
  OrderedMap<int, std::vector<double>> sums;
  for (const auto& [group, heroes] : arena.Heros) {
    sums.Set(group, {arena.GetAllHerosBloodValue(group), arena.GetAllHerosMaxBloodValue(group)});
  }
  for (const auto& [group, dead] : arena.DeadHeros) {
    // A group whose heroes are all dead may have no entry yet. TryAdd creates one for the sum
    // below and leaves an existing one alone.
    sums.TryAdd(group, {0, 0});
    for (const auto& hero : dead) sums.At(group)[1] += Require(hero, "a dead hero's record").MaxHp;
  }
  return sums;
}

}  // namespace

// Takes the chapter from the player's data and its row from the tables, not from SceneMgr. The
// ability list is present but empty.
std::optional<C2GChapterStartLog> ArenaMgr::GetChapterStartLog() {
  return Build<C2GChapterStartLog>("获取章节开始日志失败。 ", [](C2GChapterStartLog& log) {
    log.chapterId = Player::Inst().Data.CurChapterId();
    log.abilityList.emplace();
    log.difficulty = ConfigDataMgr::RequireConfigData<DungeonInfo>(log.chapterId)->DifficultyLevel;
    FillSquad(log, WithoutSkill::Fail);
  });
}

std::optional<C2GDungeonStartLog> ArenaMgr::GetDungeonStartLog() {
  return Build<C2GDungeonStartLog>("获取关卡开始日志失败。 ", [](C2GDungeonStartLog& log) {
    // A hero without an active skill is tolerated here, while the chapter's start log and both end
    // logs fail on one.
    FillDungeon(log, WithoutSkill::Skip);
    log.abilityChoices.emplace();
  });
}

std::optional<C2GDungeonEndLog> ArenaMgr::GetDungeonEndLog(int resultType) {
  return Build<C2GDungeonEndLog>("获取关卡结束日志失败。 ", [&](C2GDungeonEndLog& log) {
    ArenaMgr& arena = Arena();
    // Before anything can fail: the samples stay sorted whether or not the log is built.
    SortPings(arena);
    FillEnd(log, arena, resultType);
    const std::vector<int>& dungeons = SceneMgr::inst().Chapter().Needdungeon;
    // Compares with the last dungeon of the chapter: for {101, 102, 103} only 103 gives 1. FillEnd
    // must have run, since it sets the dungeon's id.
    log.isFinal = At(dungeons, CountOf(dungeons) - 1, "the chapter's Needdungeon") == log.dungeonId ? 1 : 0;
    for (const Handle<Monster> boss : arena.Boss) log.bossMaxHp += boss->MaxHp();
    log.groupAllHeroHp = SquadHitPoints(arena);
    // Needs both lists sorted, the pings by SortPings and the frame rates by FillEnd.
    FillPerformance(log, arena);
    FillCounters(log, arena);
  });
}

std::optional<C2GChapterEndLog> ArenaMgr::GetChapterEndLog(int resultType) {
  return Build<C2GChapterEndLog>("获取章节结束日志失败。 ", [&](C2GChapterEndLog& log) {
    FillEnd(log, Arena(), resultType);
    // Counts from one: the second dungeon of the chapter gives 2.
    log.dungeonLevel = IndexOf(SceneMgr::inst().Chapter().Needdungeon, log.dungeonId) + 1;
  });
}

// A log that could not be built is not sent; Build has already reported the reason.
void ArenaMgr::SendChapterStartLog() {
  if (const auto log = GetChapterStartLog()) NetworkMgr::SendToServer(*log);
}

void ArenaMgr::SendDungeonStartLog() {
  if (const auto log = GetDungeonStartLog()) NetworkMgr::SendToServer(*log);
}

// The values are known by position alone, so their order must not change. The third is the number
// of frame rate samples so far, the same measure as an end log's duration. Needs a living arena.
std::vector<int> ArenaMgr::GetHeroSkillLogData(int heroId, int releaseType, int releaseCnt, int skillId) {
  return {heroId, Completion(), CountOf(Arena().secFpsList), releaseType, releaseCnt, 1, skillId};
}

// Shorter than the hero's row: it has no release type and no constant 1, so the positions differ
// after the third value.
std::vector<int> ArenaMgr::GetMonsterSkillLogData(int monsterId, int releaseCnt, int skillId) {
  return {monsterId, Completion(), CountOf(Arena().secFpsList), releaseCnt, skillId};
}

void ArenaMgr::ClearLogData() {
  // The other counters of damage, healing and kills go on over the stages of an endless fight.
  if (Instance()) Instance()->ClearDungeonLogs();
}

// Emptying the frame rate samples also sets the duration, and the time in the skill rows, back to
// zero.
void ArenaMgr::ClearDungeonLogs() {
  secFpsList.clear();
  pingList.clear();
  abilityChoices.Clear();
  dropItems.Clear();
  pickItems.Clear();
  totalSkillRelease.Clear();
  activeSkillRelease.Clear();
  monsterKilledCounter.Clear();
  heroHurtDetail.Clear();
  monsterHurtCounter.Clear();
  heroSkillLogList.clear();
  monsterSkillLogList.clear();
  totalMonsterSkillRelease.Clear();
  abilityRecommend.Clear();
}

// The full reset: beyond what ClearDungeonLogs empties, it clears the counters that otherwise run
// on from one dungeon to the next, including the disconnects and the world boss damage.
void ArenaMgr::StartStatistics() {
  // What a script wrote there when it heard that the arena exists belongs to no dungeon.
  ClearDungeonLogs();
  heroKillCounter.Clear();
  heroHurtCounter.Clear();
  heroHurtCounterType.Clear();
  heroBearHurtCounter.Clear();
  heroShieldBearHurtCounter.Clear();
  heroCureCounter.Clear();
  bossHp = 0;
  disconnect = 0;
  bossHurtDic.Clear();
}

}  // namespace darbi
