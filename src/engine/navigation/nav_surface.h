#pragma once

#include "engine/bundles/asset_ref.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component.h"

namespace darbi {

/// The JSON of a `BakedNavMesh`. A `NavGeometry` is accepted too and baked on the spot, which suits one that is
/// written in place in a small scene.
template <>
struct AssetType<NavMesh> {
  static constexpr std::string_view kKind = "navmesh";
  static std::shared_ptr<NavMesh> Decode(const std::string& name, std::string_view bytes);
};

/// Puts a map's navigation mesh in force while it is enabled.
class NavSurface final : public Component {
 public:
  DARBI_RECORD(NavSurface);
  DARBI_FIELD(AssetRef<NavMesh>, Mesh);

 private:
  /// Ahead of everything that may ask for a position in its creation hook.
  int CallOrder() const override { return -1000; }
  void OnEnable() override;
  void OnDisable() override;
};

void RegisterNavigationComponents();

}  // namespace darbi
