/*
 * Keeps the squad's formation as a numbered list of offsets and hands each hero and the pet its
 * place in it. `Init` builds the list and has to run before `RefreshPos`. A `TeamPositionConfig`
 * row, picked by squad size, turns a hero's index into a seat, and the seat is an index into that
 * list.
 */
#include "arena/spawning/destination_mgr.h"

#include "arena/arena_mgr.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/units.h"
#include "services/player/game_data.h"
#include "units/hero.h"

namespace darbi {
namespace {

/// The rows of `TeamPositionConfig` that hold the pet's seat and the first hero's.
constexpr int kPetRow = 0;
constexpr int kFirstHeroRow = 1;

}  // namespace

DestinationMgr& DestinationMgr::Inst() { return Global<DestinationMgr>(); }

void DestinationMgr::Init() {
  const Vec3 left(-1, 0, 0), right(1, 0, 0), forward(0, 0, 1), back(0, 0, -1);
  // The order is part of the data, since the tables name seats by index: 0 is the centre, 1 to 4
  // the sides, 5 to 8 the slanted places, 9 far left, 10 to 17 the outer ring, and the extra
  // offsets start at 18.
  DestOffsets = {Vec3(0)};

  for (const Vec3& side : {left, right, forward, back}) DestOffsets.push_back(side * diameter);
  for (const Vec3& depth : {forward, back}) {
    for (const Vec3& side : {left, right}) {
      DestOffsets.push_back(Math::Normalized(side * 0.865f + depth * 0.5f) * diameter);
    }
  }
  DestOffsets.push_back(left * diameter * 2.0f);

  for (const Vec3& side : {left, right, forward, back}) DestOffsets.push_back(side * diameter * 1.5f);
  for (const Vec3& depth : {forward, back}) {
    for (const Vec3& side : {left, right}) DestOffsets.push_back(Math::Normalized(side + depth) * diameter * 1.5f);
  }

  for (const Vec3& extra : GameData::Values().ExtraOffsets) DestOffsets.push_back(extra);
}

Vec3 DestinationMgr::GetPosByCountAndSeat(int count, int idx) const {
  const auto row = ConfigDataMgr::RequireConfigData<TeamPositionConfig>(count);
  if (idx < 0 || idx >= CountOf(row->Position)) [[unlikely]] {
    Fail("TeamPositionConfig {}: Position has no index {}: its length is {}", count, idx, row->Position.size());
  }
  const int seat = row->Position[static_cast<size_t>(idx)];
  if (seat < 0 || seat >= CountOf(DestOffsets)) [[unlikely]] {
    Fail("TeamPositionConfig {}: Position names seat {}, and the formation has {}", count, seat, DestOffsets.size());
  }
  return DestOffsets[static_cast<size_t>(seat)];
}

void DestinationMgr::RefreshPos() {
  const Handle<ArenaMgr> arena = ArenaMgr::Instance();
  if (!arena) return;
  for (const auto& group : arena->Heros) {
    const std::vector<Handle<Hero>>& heroes = group.second;
    // An empty group leaves the later ones as they are, on purpose.
    if (heroes.empty()) return;
    for (int i = 0; i < CountOf(heroes); ++i) {
      Guarded([&] {
        Hero& hero = *heroes[i];
        // The first hero uses row 1 whatever the squad's size. With three heroes, the other two
        // read row 3 at indices 1 and 2.
        hero.OrigOffsetPos = hero.OffsetPos = GetPosByCountAndSeat(i == 0 ? kFirstHeroRow : CountOf(heroes), i);
      });
    }
    if (arena->Pet) Guarded([&] { arena->Pet->OffsetPos = GetPosByCountAndSeat(kPetRow, 0); });
  }
}

}  // namespace darbi
