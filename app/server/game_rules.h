#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/json/json.h"

// The server runs on threads of its own, where the game's tables and protected numbers may not be used. So it keeps
// plain records, and passes on as JSON whatever it need not understand.
namespace darbi::server {

/// What the server has to know of one chapter.
struct ChapterRules {
  DARBI_RECORD(ChapterRules);
  /// The chapters that finishing it unlocks.
  DARBI_FIELD(std::vector<int>, next);
  /// Its dungeons in order, as the chapter's row lists them: winning the last finishes the chapter, whatever the
  /// client's report says. Without them the report's log says whether a dungeon was the last.
  DARBI_FIELD(std::vector<int>, dungeons);
  /// For each dungeon won.
  DARBI_FIELD(int, exp);
  /// Makes it an endless chapter, which is finished with this stage.
  DARBI_FIELD(std::optional<int>, lastStage);
  /// The box that each stage of an endless chapter gives.
  DARBI_FIELD_INIT(int, boxId) = -1;
  /// Under which the re-draws of an offer are counted.
  DARBI_FIELD(std::optional<int>, choosePayId);
  /// Heroes by group, each an object with an `Id` and whatever is to differ from that hero's entry. Without group 1
  /// the player's squad fights.
  DARBI_FIELD(OrderedMap<int, std::vector<Json>>, rosters);
  /// Members to put into the data that opens each of its dungeons.
  DARBI_FIELD(Json, dungeonData);
};

/// The game as the server sees it.
struct GameRules {
  DARBI_RECORD(GameRules);

  /// Raises with the place of a mistake. Without the file there is a chapter 1 and no hero.
  static GameRules Load(const std::filesystem::path& file);

  /// The chapters that a new role has unlocked, and the heroes of its squad.
  DARBI_FIELD_INIT(std::vector<int>, openChapters) = {1};
  DARBI_FIELD(std::vector<int>, squad);
  /// By id, each an object with the members of a `FightHeroData`. Every role owns them all.
  DARBI_FIELD(OrderedMap<int, Json>, heroes);
  /// A chapter that is not listed has the defaults.
  DARBI_FIELD(OrderedMap<int, ChapterRules>, chapters);
  /// Members to put into every role login, and into the data that opens every dungeon.
  DARBI_FIELD(Json, roleLogin);
  DARBI_FIELD(Json, dungeonData);

  /// The hero's record for that place in that group, counted from 1, with `changes` laid over it.
  Json Hero(int id, int group, int place, const Json& changes = {}) const;
  /// The records of the player's squad.
  Json Squad(const std::vector<int>& heroIds) const;
};

/// Sets every member of `members`, which may be null, in `object`.
void Overlay(Json& object, const Json& members);

/// The member as a T, or the fallback when it is absent.
template <class T>
T MemberOr(const Json& object, std::string_view name, T fallback = {}) {
  if (const Json* member = object.Find(name)) ReadAt(name, [&] { JsonConverter<T>::Read(*member, fallback, {}); });
  return fallback;
}

}  // namespace darbi::server
