#pragma once

#include "combat/buffs/buff_mgr.h"
#include "units/battler.h"

namespace darbi {

/// Names one of the places where buffs live. It finds the tables anew at each use, because any handler may move or
/// empty them.
class BuffScope {
 public:
  /// No place: it holds nothing.
  BuffScope() = default;

  /// Where a row with that `TeamBuffType` lives when it is added through the unit.
  static BuffScope Of(int teamBuffType, const Battler& battler);
  /// The same for the team rows of a group; an own row has no place without its unit.
  static BuffScope OfGroup(int teamBuffType, int group);
  // Every event of a hit asks for a unit's own scope and its side's, so these few are defined here.
  static BuffScope Own(const Battler& battler) {
    // The queries name scopes by constant units, and only read them.
    return {Place::Unit, const_cast<Battler*>(&battler)};
  }
  static BuffScope HeroGroup(int group) { return {Place::HeroGroup, nullptr, group}; }
  static BuffScope Monsters() { return {Place::Monsters}; }
  /// The unit's side by its battler type, which decides forbids, merges and what a death undoes.
  static BuffScope TeamOf(const Battler& battler);
  /// The unit's side by its class, which decides events and queries.
  static BuffScope SideOf(const Battler& battler) {
    return battler.IsOfHeroesClass() ? HeroGroup(battler.GroupId) : Monsters();
  }

  bool IsHeroGroup() const { return _place == Place::HeroGroup; }
  bool operator==(const BuffScope&) const = default;

  struct Tables {
    BuffMgr::BuffTable* buffs = nullptr;
    BuffMgr::Counter* byEffect = nullptr;
    BuffMgr::Counter* byType = nullptr;
  };
  /// Null where there is none. `Open` makes a hero group's when it has none yet.
  Tables Look() const { return Reach(false); }
  Tables Open() const { return Reach(true); }
  /// What `Look` gives as `byType` or as `byEffect`, with only that one table looked up: the queries ask it for
  /// every event.
  const BuffMgr::Counter* LookCounter(bool byType) const {
    if (_place == Place::Unit) return byType ? &_unit->BuffTypeDict : &_unit->BuffCountDict;
    return LookTeamCounter(byType);
  }

  /// The buff of that id, or null.
  Buff* Find(int buffId) const;
  void CollectIds(std::vector<int>& ids) const;

  /// Visits the buffs that are there now, each if its id is still there by its turn. `visit` may change anything.
  template <class Visit>
  void ForEach(Visit visit) const {
    Snapshot<int> ids;
    CollectIds(ids);
    for (const int id : ids) {
      if (Buff* buff = Find(id)) visit(*buff);
    }
  }

 private:
  enum class Place { Nowhere, Unit, HeroGroup, Monsters };

  BuffScope(Place place, Battler* unit = nullptr, int group = 0) : _place(place), _unit(unit), _group(group) {}

  Tables Reach(bool create) const;
  const BuffMgr::Counter* LookTeamCounter(bool byType) const;

  Place _place = Place::Nowhere;
  Battler* _unit = nullptr;
  int _group = 0;
};

}  // namespace darbi
