#pragma once

#include "foundation/config/record.h"

namespace darbi {

/// Where the members of a team stand.
struct TeamPositionConfig {
  DARBI_RECORD(TeamPositionConfig);
  /// How many members the team has.
  DARBI_FIELD(int, Code);
  DARBI_FIELD(std::vector<int>, Position);
};

/// Where both teams stand in a fight against another player.
struct PVPPositionConfig {
  DARBI_RECORD(PVPPositionConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(std::vector<int>, FriendPos);
  DARBI_FIELD(std::vector<int>, EnemyPos);
  DARBI_FIELD(int, FriendRotation);
  DARBI_FIELD(int, EnemyRotation);
};

/// How attributes scale in fights against other players.
struct PVPAttrConfig {
  DARBI_RECORD(PVPAttrConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(std::vector<int>, HeroPower);
  DARBI_FIELD(float, Hp);
  DARBI_FIELD(float, Atk);
  DARBI_FIELD(float, SubHurt);
  DARBI_FIELD(float, HpPower);
  DARBI_FIELD(float, AtkPower);
};

/// One animation.
struct ActionConfig {
  DARBI_RECORD(ActionConfig);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(TableText, Info);
  DARBI_FIELD(TableText, Resource);
};

/// A named place on unit models that things attach to.
struct BindPointConfig {
  DARBI_RECORD(BindPointConfig);
  DARBI_FIELD(int, keyID);
  DARBI_FIELD(TableText, Info);
  DARBI_FIELD(TableText, BindPointName);
};

/// One unit state.
struct StateConfig {
  DARBI_RECORD(StateConfig);
  /// The state's number.
  DARBI_FIELD(int, keyID);
  DARBI_FIELD(int, StateId);
  DARBI_FIELD(TableText, StateName);
  DARBI_FIELD(TableText, Info);
  DARBI_FIELD(std::vector<TableText>, ContainState);
  /// The states that are set along with this one.
  DARBI_FIELD(std::vector<int>, ContainId);
};

/// One way of reacting to a hit.
struct HitSuffer {
  DARBI_RECORD(HitSuffer);
  DARBI_FIELD(int, ID);
  DARBI_FIELD(TableText, Info);
  DARBI_FIELD(std::vector<float>, StiffTime);
  DARBI_FIELD(int, Type);
  DARBI_FIELD(std::vector<float>, pushspeed);
  DARBI_FIELD(int, MoveType);
  DARBI_FIELD(int, TurnType);
};

}  // namespace darbi
