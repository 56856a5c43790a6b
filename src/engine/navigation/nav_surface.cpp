/*
 * Turns the JSON of a navigation mesh into a `NavMesh`, and puts a surface's mesh in force for
 * agents and queries while that surface is enabled.
 */
#include "engine/navigation/nav_surface.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/component_classes.h"

namespace darbi {

std::shared_ptr<NavMesh> AssetType<NavMesh>::Decode(const std::string& name, std::string_view bytes) {
  return ReadAt(fmt::format("navigation mesh \"{}\"", name), [&] {
    // A "ground" key marks geometry that still has to be baked.
    const Json json = Json::Parse(bytes);
    return std::make_shared<NavMesh>(json.Find("ground") ? BakeNavMesh(FromJson<NavGeometry>(json, kStrictJson))
                                                         : FromJson<BakedNavMesh>(json, kStrictJson));
  });
}

void NavSurface::OnEnable() { Navigation::SetMesh(Mesh.Get()); }

void NavSurface::OnDisable() {
  // Another surface may have put its own mesh in force since, and that one must stay.
  if (Navigation::Mesh() == Mesh.Get()) Navigation::SetMesh(nullptr);
}

void RegisterNavigationComponents() {
  RegisterComponent<NavSurface>("NavSurface");
  RegisterComponent<NavMeshAgent>("NavMeshAgent");
}

}  // namespace darbi
