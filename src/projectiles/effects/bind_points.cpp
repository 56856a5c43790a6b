/*
 * Finds the hang points that config rows name, turns offsets from them into world points, and
 * tells when a followed point is gone.
 */
#include "projectiles/effects/bind_points.h"

#include "arena/spawning/object_pool_mgr.h"
#include "engine/base/log.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/units.h"
#include "foundation/toolkits/positions.h"
#include "units/entity.h"

namespace darbi {

Vec3 OffsetFromHangPoint(const SceneObject& hangPoint, Vec3 offset) {
  Vec3 point = ToolKits::GetWorldPos(hangPoint, offset);
  point.y += offset.y;
  return point;
}

Handle<SceneObject> FindBindPoint(const Entity& entity, int bindPointId) {
  const auto row = ConfigDataMgr::RequireConfigData<BindPointConfig>(bindPointId);
  const std::string& name = row->BindPointName;
  const Handle<SceneObject> point = entity.HangPointsDic.GetOr(name);
  if (!point) Log::Error("  name    {} 缺少 {} 挂载点", entity.Object().Name, name);
  return point ? point : nullptr;
}

bool HasLeftTheMap(Handle<SceneObject> followed) {
  // An empty handle counts as gone only if it once pointed at something. An effect that never had
  // a point to follow is therefore not ended by this test.
  return followed ? ObjectPoolMgr::IsInPool(followed) : followed.WasSet();
}

}  // namespace darbi
