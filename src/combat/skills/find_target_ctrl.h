#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/math/math.h"

namespace darbi {

class Battler;
class Entity;
class SceneObject;
struct FindTargetConfig;

/// Finds units by the rows of `FindTargetConfig`. `tr` gives the place and the heading of a search, and `taker` whose
/// it is. A search leaves its notes in the `helpShootData` of the units that it looks at.
namespace FindTargetCtrl {

using Targets = std::vector<Handle<Battler>>;

/// What the row's rules find, one after the other, up to its count. A unit may be among them more than once. Raises
/// without the row.
Targets FindTarget(int id, const SceneObject& tr, const Battler& taker);
/// The same into a list of the caller's, such as a `Snapshot`, whose content it replaces.
void FindTarget(int id, const SceneObject& tr, const Battler& taker, Targets& found);
/// How many units the row's first rule admits, whatever their type and group.
int GetTargetCount(int id, const SceneObject& tr, const Battler& taker);

/// What one rule finds, in the row's order. The list is good until the next search.
const Targets& GetAllTarget(const SceneObject& tr, const Battler& taker, const std::vector<float>& rule,
                            const FindTargetConfig& findTargetConfig);
/// Those of the row's types and side, each with its type's bonus added to its priority. The same list as above.
Targets& GetHelpShootTarget(const Battler& taker, const Targets& list, const FindTargetConfig& findTargetConfig);
/// Whether the first condition that it knows drops the unit.
bool IsFilterCondition(const Battler& battler, const std::vector<int>& filters);
/// An angle that is not in the front half counts as 360 minus itself, so a wide limit opens from straight behind. The
/// tables are tuned to that.
bool IsIncludedAngle(Battler& battler, Vec3 forward, Vec3 diffVec, float minAngle, bool setAngle);
/// Whether the states `NoPick` and `CampPick` let `taker` pick the unit.
bool MayPick(const Battler& taker, const Battler& battler);

namespace detail {

/// Answers whether the object can be picked and is nearer than the best so far, which it then becomes.
bool BeatsNearest(const Battler& taker, const Entity& object, bool wallsBlock, float& bestSquaredDistance);
/// The same for a list of units, which need not be asked whether they are units.
bool BeatsNearest(const Battler& taker, const Battler& unit, bool wallsBlock, float& bestSquaredDistance);

template <class T>
Handle<T> FindNearest(const Battler& taker, const std::vector<Handle<T>>& objs, float range, bool wallsBlock) {
  Handle<T> nearest;
  float best = range * range;
  for (const Handle<T>& each : objs) {
    if (each && BeatsNearest(taker, *each, wallsBlock, best)) nearest = each;
  }
  return nearest;
}

}  // namespace detail

/// The nearest unit or prop that is less than `range` away along the ground; the first of equals.
template <class T>
Handle<T> FindNearObj(const Battler& taker, const std::vector<Handle<T>>& objs, float range) {
  return detail::FindNearest(taker, objs, range, false);
}

template <class T>
Handle<T> FindNearObjNotWallBlock(const Battler& taker, const std::vector<Handle<T>>& objs, float range) {
  return detail::FindNearest(taker, objs, range, true);
}

}  // namespace FindTargetCtrl
}  // namespace darbi
