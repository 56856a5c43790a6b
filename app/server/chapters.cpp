// A role's way through a chapter: its start, each dungeon's start and end, and what is carried between them.
#include <algorithm>

#include "app/server/role.h"
#include "engine/base/numeric.h"
#include "services/player/game_data.h"

namespace darbi::server {
namespace {

/// What a report hands over for the next dungeon.
constexpr std::string_view kCarried[] = {"curFightRewards", "curEquipRewards", "fightSelectItems", "lastSceneHeros",
                                         "tankData",        "heroBuffs",       "pickePropCount",   "heroDieCounter"};
// These tables are added up over the chapter by `CountDungeon`, whereas a newer value of
// `kCarried` replaces the older one.
constexpr std::string_view kCounters[] = {"heroHurtCounter", "heroHurtCounterType", "heroBearHurtCounter",
                                          "heroShieldBearHurtCounter", "heroCureCounter"};
/// The client's generator has no more states than this.
constexpr uint32_t kBattleCodes = 65536;

ChapterRules CurrentChapter(const Call& call) { return call.rules.chapters.GetOr(call.role.curChapterId); }

/// Whether the message is about the dungeon that the role stands in.
bool IsAboutCurrentDungeon(const Call& call) {
  // The open run is tested first, so callers may use `role.run` once this is true. A report for a
  // dungeon already passed fails on the index.
  return call.role.run && MemberOr<int>(call.message, "curChapterId") == call.role.curChapterId &&
         MemberOr<int>(call.message, "curDungeonIdx") == call.role.run->dungeonIdx;
}

Json FirstRosters(const Call& call, const ChapterRules& chapter) {
  OrderedMap<int, Json> rosters{{GameData::MasterHeroGroupId, call.rules.Squad(call.role.squad)}};
  for (const auto& [group, heroes] : chapter.rosters) {
    Json::Array records;
    for (const Json& hero : heroes) {
      // The third argument is the hero's place in its group, counted from 1: the list is still
      // empty for the first hero, which gives 0 + 1.
      records.push_back(call.rules.Hero(FromJson<int>(hero.At("Id")), group, CountOf(records) + 1, hero));
    }
    rosters.Set(group, std::move(records));
  }
  return ToJson(rosters);
}

/// Each side starts every dungeon with empty pools; its heroes and buffs fill them.
Json EmptyEnergies() {
  const Json empty = Json::Object{{"currentEnergy", 0}, {"recoverEnergy", 0}};
  return ToJson(OrderedMap<int, Json>{{GameData::MasterHeroGroupId, empty}, {GameData::EnemyHeroGroupId, empty}});
}

/// The same for a dungeon that is started again, and another in each run of the chapter.
int BattleCode(const Call& call) {
  const Role& role = call.role;
  // Unsigned arithmetic wraps, so large products and negative seeds are well defined. Seed 0 and
  // chapter 1 give 40503; a fight count of 1 then gives 40504 * 40503 = 1640533512, and so on
  // through the index and stage. As the factor is odd, changing a single part by 1 to 65535 always
  // changes the final code.
  uint32_t code = 0;
  for (const int part : {call.seed, role.curChapterId, role.chapterFightTimes.GetOr(role.curChapterId),
                         role.run->dungeonIdx, role.run->stage}) {
    code = (code + static_cast<uint32_t>(part)) * 40503;
  }
  return static_cast<int>(code % kBattleCodes);
}

/// Adds nested tables of numbers, key by key.
Json Sum(Json total, const Json& more) {
  // A number missing from the total counts as 0, and anything in `more` that is neither number nor
  // object leaves the total as it was. So {"1": 5} plus {"1": 2, "2": 3} gives {"1": 7, "2": 3}.
  if (more.IsNumber()) return (total.IsNumber() ? total.AsNumber() : 0) + more.AsNumber();
  if (!more.IsObject()) return total;
  for (const auto& [key, value] : more.AsObject()) total.Set(key, Sum(MemberOr<Json>(total, key), value));
  return total;
}

void CountDungeon(ChapterRun& run, const ChapterRules& chapter, const Json& log) {
  // The stages of an endless chapter share one arena, whose counters run on.
  if (chapter.lastStage) run.counters = nullptr;
  for (const std::string_view name : kCounters) {
    run.counters.Set(name, Sum(MemberOr<Json>(run.counters, name), MemberOr<Json>(log, name)));
  }
  run.seconds = WrappingAdd(run.seconds, MemberOr<int>(log, "duration"));
}

/// Moves on to the next dungeon or stage, and answers whether the chapter is finished instead.
bool PassDungeon(Role& role, const ChapterRules& chapter, const Json& log) {
  // Needs an open run and a win. The experience goes to the run, for the answer, and to the role,
  // which keeps it after the run is gone.
  ChapterRun& run = *role.run;
  run.exp += chapter.exp;
  role.exp += chapter.exp;
  int& passed = role.unLockChapters.GetOrAdd(role.curChapterId);
  if (chapter.lastStage) {
    if (chapter.boxId >= 0) run.boxes.push_back(chapter.boxId);
    passed = std::max(passed, run.stage);
    // The stage just won is compared first and raised afterwards. With a last stage of 3, winning
    // stage 2 answers false and moves on to 3; winning stage 3 answers true and leaves the stage
    // at 4.
    return run.stage++ >= *chapter.lastStage;
  }
  // The server's own list decides, so that a report whose log failed cannot carry the chapter past its end.
  const int index = run.dungeonIdx;
  // The log's own dungeon id is used only when the rules' list has no entry at this index.
  const bool isKnown = index < CountOf(chapter.dungeons);
  run.winDungeonIds.push_back(isKnown ? chapter.dungeons[index] : MemberOr<int>(log, "dungeonId"));
  // The index counts from 0, so once raised it is the number of dungeons won. The maximum keeps a
  // better earlier run from being overwritten.
  passed = std::max(passed, ++run.dungeonIdx);
  // In a list of two, winning index 1 raises it to 2 and finishes the chapter. Only a chapter
  // without a list relies on the log's `isFinal`.
  if (!chapter.dungeons.empty()) return run.dungeonIdx >= CountOf(chapter.dungeons);
  return MemberOr<int>(log, "isFinal") == 1;
}

/// What the answers to a report and to quitting have in common.
Json DescribeResult(const Role& role, const ChapterRun& run) {
  // The run comes as its own argument because `LeaveChapter` may already have cleared the role's.
  // `role.run` then only tells whether the chapter is still open, and the dungeon index is 0 when
  // it is not. `updateData` is JSON text within a string, not a nested object.
  Json answer = Answer(kAccepted);
  Overlay(answer, run.counters);
  Overlay(answer, Json::Object{{"curChapterId", role.curChapterId},
                               {"curDungeonIdx", role.run ? run.dungeonIdx : 0},
                               {"curFightRewards", MemberOr<Json>(run.carried, "curFightRewards")},
                               {"curEquipRewards", MemberOr<Json>(run.carried, "curEquipRewards")},
                               {"exp", run.exp},
                               {"curChapterTime", run.seconds},
                               {"fightCount", role.fightCount},
                               {"updateData", Json(Json::Object{{"exp", role.exp}}).Dump()}});
  return answer;
}

// Destroys the run, so callers copy what their answer needs beforehand. Answers built afterwards
// show the raised fight count.
void LeaveChapter(Role& role, bool isWin) {
  role.lastChapterId = role.curChapterId;
  role.lastChpaterFail = isWin ? 0 : 1;
  ++role.fightCount;
  role.run.reset();
}

}  // namespace

Json StartChapter(const Call& call) {
  Role& role = call.role;
  const int chapterId = MemberOr<int>(call.message, "chapterId");
  // Refuses before anything is changed, so an unfinished run survives a request for a locked
  // chapter.
  if (!role.unLockChapters.Contains(chapterId)) return Answer(kChapterLocked);

  role.curChapterId = chapterId;
  // An empty list keeps the squad: a chapter is never fought by nobody.
  if (auto heroIds = MemberOr<std::vector<int>>(call.message, "heroIds"); !heroIds.empty()) {
    role.squad = std::move(heroIds);
  }
  ++role.chapterFightTimes.GetOrAdd(chapterId);
  // Replaces a run that was still open. The chapter id and the squad must be set by now, since the
  // first rosters are built from both.
  role.run.emplace().carried.Set("lastSceneHeros", FirstRosters(call, CurrentChapter(call)));
  // A new run may end with the very bytes of the last one.
  role.lastReportDigest.clear();
  return Answer(kAccepted).Set("chapterId", chapterId).Set("remainReviveIndex", role.run->remainReviveIndex);
}

// Changes nothing in the role, so a dungeon can be asked for again and gets the same battle code,
// counters and carried state.
Json StartDungeon(const Call& call) {
  if (!IsAboutCurrentDungeon(call)) return Answer(kNotInChapter);
  const Role& role = call.role;
  const ChapterRun& run = *role.run;

  Json answer = Answer(kAccepted).Set("groupEnergyData", EmptyEnergies()).Set("mechaEnergyData", EmptyEnergies());
  Overlay(answer, call.rules.dungeonData);
  Overlay(answer, CurrentChapter(call).dungeonData);
  Overlay(answer, run.counters);
  // Before a report has carried tank data, the answer keeps whatever the rules' data put there.
  if (const Json* tank = run.carried.Find("tankData")) answer.Set("tankData", *tank);
  Overlay(answer, Json::Object{{"curChapterId", role.curChapterId},
                               {"curDungeonIdx", run.dungeonIdx},
                               {"heroList", MemberOr<Json>(run.carried, "lastSceneHeros")},
                               {"heroBuffs", MemberOr<Json>(run.carried, "heroBuffs")},
                               {"selectHeros", call.rules.Squad(role.squad)},
                               {"remainReviveIndex", run.remainReviveIndex},
                               {"chooseDic", ToJson(run.chooseDic)},
                               {"curChooseAgainIndex", run.curChooseAgainIndex},
                               {"unlimitedIndex", run.stage},
                               {"boxIdList", ToJson(run.boxes)},
                               {"chapterFightTimes", role.chapterFightTimes.GetOr(role.curChapterId)},
                               {"battleCode", BattleCode(call)}});
  return answer;
}

Json EndDungeon(const Call& call) {
  Role& role = call.role;
  // A report sent twice gets its first answer again. This has to come before the dungeon check,
  // because the first copy may have raised the index or closed the run, and the second would be
  // refused.
  if (call.digest == role.lastReportDigest) return role.lastReportAnswer;
  if (!IsAboutCurrentDungeon(call)) return Answer(kNotInChapter);

  const ChapterRules chapter = CurrentChapter(call);
  const Json log = MemberOr<Json>(call.message, "dungeonEndLog");
  for (const std::string_view name : kCarried) {
    // A value that the report leaves out or sends as null keeps what an earlier dungeon handed
    // over.
    if (const Json value = MemberOr<Json>(call.message, name); !value.IsNull()) role.run->carried.Set(name, value);
  }
  // Done for a loss as well, so the lost dungeon's counters and seconds are part of the answer.
  CountDungeon(*role.run, chapter, log);
  const bool isWin = MemberOr<bool>(call.message, "isWin");
  // A loss stops at the first operand, so it gives no experience and does not move the index.
  const bool isFinish = isWin && PassDungeon(role, chapter, log);
  if (isFinish) {
    // A chapter that is already open keeps its progress; only a new one starts at 0.
    for (const int next : chapter.next) role.unLockChapters.TryAdd(next, 0);
  }
  // Copied after the counting and the move onward, and before `LeaveChapter` clears the run, as
  // the answer below still describes it.
  const ChapterRun run = *role.run;
  if (!isWin || isFinish) LeaveChapter(role, isWin);

  Json answer = DescribeResult(role, run);
  Overlay(answer, Json::Object{{"isWin", isWin},
                               {"isFinish", isFinish},
                               {"heroList", MemberOr<Json>(run.carried, "lastSceneHeros")},
                               {"winDungeonIds", ToJson(run.winDungeonIds)},
                               {"unLockChapters", ToJson(role.unLockChapters)},
                               {"lastChapterId", role.lastChapterId},
                               {"lastChpaterFail", role.lastChpaterFail},
                               {"unlimitedIndex", run.stage},
                               {"boxId", isWin && chapter.lastStage ? chapter.boxId : -1}});
  // Only accepted reports are remembered; a refused one returned earlier and is judged afresh when
  // it comes again.
  role.lastReportDigest = call.digest;
  role.lastReportAnswer = answer;
  return answer;
}

Json QuitChapter(const Call& call) {
  Role& role = call.role;
  if (!role.run) return Answer(kNotInChapter);
  ChapterRun run = *role.run;
  // The last log is counted into a copy, which is enough because the role's run is dropped right
  // after. Unlike `EndDungeon`, this needs only an open run and does not compare the dungeon
  // index.
  CountDungeon(run, CurrentChapter(call), MemberOr<Json>(call.message, "dungeonEndLog"));
  // Quitting is recorded as a failed chapter, and it raises the fight count like any other ending.
  LeaveChapter(role, false);
  return DescribeResult(role, run).Set("type", MemberOr<int>(call.message, "type"));
}

Json Revive(const Call& call) {
  if (!call.role.run) return Answer(kNotInChapter);
  // Raised before it is written, so the answer and the next `StartDungeon` show the same index.
  return Answer(kAccepted).Set("type", 1).Set("remainReviveIndex", ++call.role.run->remainReviveIndex);
}

Json RedrawOffer(const Call& call) {
  if (!call.role.run) return Answer(kNotInChapter);
  // The first redraw finds no entry, reads 1 and stores 2. A chapter without a pay id leaves the
  // table alone, but the index of the redraw goes up either way.
  ChapterRun& run = *call.role.run;
  // The table holds the number of the next use, which is 1 while it has no entry.
  if (const auto payId = CurrentChapter(call).choosePayId)
    run.chooseDic.Set(*payId, run.chooseDic.GetOr(*payId, 1) + 1);
  return Answer(kAccepted)
      .Set("type", 1)
      .Set("chooseDic", ToJson(run.chooseDic))
      .Set("curChooseAgainIndex", ++run.curChooseAgainIndex)
      .Set("propId", MemberOr<int>(call.message, "propId"));
}

Json DescribeProgress(const Role& role) {
  // Without an open run a fresh one stands in, so the fields are there in either case, and
  // `isFightEnd` tells the two apart.
  const ChapterRun run = role.run.value_or(ChapterRun());
  Json progress = Json::Object{{"exp", role.exp},
                               {"fightCount", role.fightCount},
                               {"unLockChapters", ToJson(role.unLockChapters)},
                               {"lastChapterId", role.lastChapterId},
                               {"lastChpaterFail", role.lastChpaterFail},
                               {"isFightEnd", role.run ? 0 : 1},
                               {"curChapterId", role.curChapterId},
                               {"curDungeonIdx", run.dungeonIdx},
                               {"winDungeonIds", ToJson(run.winDungeonIds)},
                               {"remainReviveIndex", run.remainReviveIndex},
                               {"chooseDic", ToJson(run.chooseDic)},
                               {"curChooseAgainIndex", run.curChooseAgainIndex},
                               {"GroupEnergyData", EmptyEnergies()},
                               {"mechaEnergyData", EmptyEnergies()}};
  // Puts the carried values at the top level under their own names; without an open run this uses
  // the fresh run's.
  Overlay(progress, run.carried);
  return progress;
}

}  // namespace darbi::server
