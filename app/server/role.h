#pragma once

#include "app/server/game_rules.h"

namespace darbi::server {

/// The `status` of an answer. The client shows one that is not 0 as that row of its error-code table.
enum Status { kAccepted = 0, kLoginOverdue = 1, kChapterLocked = 2, kNotInChapter = 3 };

/// A chapter in progress.
struct ChapterRun {
  DARBI_RECORD(ChapterRun);
  DARBI_FIELD(int, dungeonIdx);
  DARBI_FIELD_INIT(int, stage) = 1;
  DARBI_FIELD(std::vector<int>, boxes);
  DARBI_FIELD(std::vector<int>, winDungeonIds);
  DARBI_FIELD(int, exp);
  DARBI_FIELD(int, seconds);
  DARBI_FIELD_INIT(int, remainReviveIndex) = 1;
  DARBI_FIELD(OrderedMap<int, int>, chooseDic);
  DARBI_FIELD(int, curChooseAgainIndex);
  /// The heroes, buffs and rewards as the last report left them, under that report's names.
  DARBI_FIELD(Json, carried);
  /// The damage and healing of all its dungeons so far.
  DARBI_FIELD(Json, counters);
};

/// All that the server keeps of one player.
struct Role {
  DARBI_RECORD(Role);
  DARBI_FIELD(int64_t, roleId);
  /// The token itself is never stored.
  DARBI_FIELD(std::string, tokenDigest);
  DARBI_FIELD(OrderedMap<std::string, std::string>, savedValues);
  DARBI_FIELD(std::vector<int>, squad);
  DARBI_FIELD(int, exp);
  /// Dungeons passed, and times begun, by chapter.
  DARBI_FIELD(OrderedMap<int, int>, unLockChapters);
  DARBI_FIELD(OrderedMap<int, int>, chapterFightTimes);
  DARBI_FIELD(int, fightCount);
  DARBI_FIELD(int, curChapterId);
  DARBI_FIELD(int, lastChapterId);
  DARBI_FIELD(int, lastChpaterFail);
  DARBI_FIELD(std::optional<ChapterRun>, run);
  /// The last dungeon-end report and its answer, for a client that never got it and sends the same bytes again.
  DARBI_FIELD(std::string, lastReportDigest);
  DARBI_FIELD(Json, lastReportAnswer);
};

/// One request of a role that is logged in. A handler changes the role and answers.
struct Call {
  const GameRules& rules;
  Role& role;
  const Json& message;
  /// Of the request's bytes.
  std::string digest;
  /// What the battle codes are derived from.
  int seed;
};

inline Json Answer(Status status) { return Json::Object{{"status", static_cast<int>(status)}}; }

// The requests that move a role through a chapter.
Json StartChapter(const Call& call);
Json StartDungeon(const Call& call);
Json EndDungeon(const Call& call);
Json QuitChapter(const Call& call);
Json Revive(const Call& call);
Json RedrawOffer(const Call& call);

/// The members of a role login that say where the role stands, and let it continue an unfinished chapter.
Json DescribeProgress(const Role& role);

}  // namespace darbi::server
