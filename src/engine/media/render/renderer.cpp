/*
 * Works out which materials and values a renderer shows, and tells objects when their renderers
 * come into or leave a camera's view. The material list keeps the renderer's own copies at its
 * end, and one count marks where they begin. Visibility is tested only for renderers on a global
 * watch list, by comparing the present answer with the last one sent.
 */
#include "engine/media/render/renderer.h"

#include "engine/media/render/camera.h"
#include "engine/scene/scene_object.h"

namespace darbi {
namespace {

struct Watched {
  std::vector<Handle<Renderer>> renderers;
};

void Notify(const SceneObject& object, bool isVisible) {
  // A callback may add or destroy components, so the loop runs over a snapshot and tests each
  // handle again.
  Snapshot<Handle<Component>> components;
  object.CollectComponents(components);
  for (const Handle<Component>& component : components) {
    if (component) Guarded([&] { isVisible ? component->OnBecameVisible() : component->OnBecameInvisible(); });
  }
}

}  // namespace

std::vector<Handle<Renderer>> Renderer::AllEnabled() {
  std::vector<Handle<Renderer>> renderers = FindActiveComponents<Renderer>();
  std::erase_if(renderers, [](const Handle<Renderer>& each) { return !each->IsEnabled(); });
  return renderers;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (_materials.empty()) _materials.emplace_back();
  _materials.front() = std::move(material);
  // The new first material may be shared, so it no longer counts as a copy: with three own
  // materials the count drops to 2, and the next `OwnMaterials` copies just the front one.
  _ownCount = std::min(_ownCount, _materials.size() - 1);
}

const Renderer::Materials& Renderer::OwnMaterials() {
  if (_materials.empty()) _materials.emplace_back();
  // Only the materials before the own ones are copied, so a second call in a row copies nothing
  // and earlier changes stay.
  for (size_t i = 0; i < _materials.size() - _ownCount; ++i) {
    _materials[i] = _materials[i] ? std::make_shared<Material>(*_materials[i]) : std::make_shared<Material>();
  }
  _ownCount = _materials.size();
  return _materials;
}

Color Renderer::ShownColor() const {
  if (Properties.Has(Material::kMainColor)) return Properties.GetColor(Material::kMainColor);
  const auto material = SharedMaterial();
  return material ? material->MainColor() : Math::kWhite;
}

float Renderer::ShownFloat(std::string_view name, float fallback) const {
  if (Properties.Has(name)) return Properties.GetFloat(name);
  const auto material = SharedMaterial();
  return material && material->Has(name) ? material->GetFloat(name) : fallback;
}

bool Renderer::IsVisible() const {
  if (!IsActiveAndEnabled()) return false;
  const SceneObject& object = Object();
  const Mesh::Box box = LocalBounds();
  const Vec3 center = object.TransformPoint(box.center);
  // The radius of a sphere around the scaled box, half its diagonal, which holds however the
  // object is turned: a size of 2, 2, 1 has the diagonal 3 and gives 1.5.
  const float radius = Math::Length(box.size * object.WorldScale()) / 2;
  return std::ranges::any_of(Camera::AllEnabled(),
                             [&](const Handle<Camera>& camera) { return camera->Sees(center, radius, object.Layer); });
}

void Renderer::WatchVisibility() {
  auto& watched = Global<Watched>().renderers;
  if (!Contains(watched, Handle(this))) watched.push_back(this);
}

void Renderer::SendVisibilityNotices() {
  auto& watched = Global<Watched>().renderers;
  // Drops the handles of renderers that no longer exist.
  std::erase_if(watched, std::logical_not());
  for (const Handle<Renderer>& renderer : Snapshot(watched)) {
    // An earlier notice in this loop may have destroyed this renderer. As the flag starts out
    // false, one that has never been in view sends no notice until it is first seen.
    if (!renderer || renderer->IsVisible() == renderer->_wasVisible) continue;
    renderer->_wasVisible = !renderer->_wasVisible;
    Notify(renderer->Object(), renderer->_wasVisible);
  }
}

}  // namespace darbi
