#pragma once

#include "arena/arena_mgr.h"
#include "units/hero.h"

namespace darbi {

/// The entry of the arena's `AllHeroDic`, alive or dead; none once its pooled object has become another hero.
inline Handle<Hero> KnownHero(const ArenaMgr& arena, int heroId, int group) {
  const auto* heroes = arena.AllHeroDic.Find(group);
  const Handle<Hero> hero = heroes ? heroes->GetOr(heroId) : nullptr;
  return hero && hero->ID == heroId && hero->GroupId == group ? hero : nullptr;
}

}  // namespace darbi
