/*
 * Reads the rules from their file and turns them into hero records. Squad makes one record per id
 * through Hero, which lays members over each other with Overlay, so the later layer wins.
 */
#include "app/server/game_rules.h"

#include "engine/base/files.h"
#include "services/player/game_data.h"

namespace darbi::server {

GameRules GameRules::Load(const std::filesystem::path& file) {
  if (!Files::Exists(file)) return {};
  return ReadAt(file.string(), [&] {
    const auto rules = FromJsonText<GameRules>(Files::Read(file), kStrictJson);
    rules.Squad(rules.squad);  // Every login needs it, so a wrong id had better fail now.
    return rules;
  });
}

Json GameRules::Hero(int id, int group, int place, const Json& changes) const {
  Json hero =
      Json::Object{{"Id", id}, {"Level", 1}, {"StarLv", 1}, {"GroupId", group}, {"Order", place}, {"Pos", place}};
  Overlay(hero, heroes.At(id, "the server's table of heroes"));
  Overlay(hero, changes);
  // Comes after both overlays, so a changed MaxHp also sets the starting Hp unless one was given.
  // Without either, Hp is 0.
  if (!hero.Find("Hp")) hero.Set("Hp", MemberOr<double>(hero, "MaxHp"));
  return hero;
}

Json GameRules::Squad(const std::vector<int>& heroIds) const {
  Json::Array records;
  // CountOf is read before the push, so the first hero gets place 1 and the second place 2.
  for (const int id : heroIds) records.push_back(Hero(id, GameData::MasterHeroGroupId, CountOf(records) + 1));
  return records;
}

void Overlay(Json& object, const Json& members) {
  if (members.IsNull()) return;
  for (const auto& [name, value] : members.AsObject()) object.Set(name, value);
}

}  // namespace darbi::server
