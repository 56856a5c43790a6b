#pragma once

#include <memory>
#include <vector>

#include "engine/bundles/asset_ref.h"
#include "engine/media/render/material.h"
#include "engine/media/render/mesh.h"
#include "engine/scene/component.h"

namespace darbi {

/// Something that is drawn while it is active and enabled. It only holds state, and costs nothing per frame.
class Renderer : public Component {
 public:
  using Materials = std::vector<AssetRef<Material>>;

  DARBI_RECORD(Renderer);
  /// Values for this renderer alone, which hide its materials' values of the same names.
  PropertyBlock Properties;
  /// The light that it gives off to its surroundings.
  Color Emission;

  /// All that are to be drawn, in the order of the hierarchy. This walks the whole scene.
  static std::vector<Handle<Renderer>> AllEnabled();

  /// The first material, which other renderers may hold too; none when it has none.
  std::shared_ptr<Material> SharedMaterial() const { return _materials.empty() ? nullptr : _materials.front().Get(); }
  /// Replaces the first material. None leaves the renderer without.
  void SetSharedMaterial(std::shared_ptr<Material> material);

  /// Its materials, for changes that no other renderer should show: shared ones are first replaced with copies, and a
  /// missing one with a plain white one. So there is at least one, and none is null.
  const Materials& OwnMaterials();
  const std::shared_ptr<Material>& OwnMaterial() { return OwnMaterials().front().Get(); }

  /// The values that count when it is drawn.
  Color ShownColor() const;
  float ShownFloat(std::string_view name, float fallback) const;

  /// Whether it is enabled and in some camera's view.
  bool IsVisible() const;
  /// From now on every component of its object is told when `IsVisible` has changed, as the frame is rendered. Those
  /// that want to know ask for it, so that all the other renderers need no test.
  void WatchVisibility();
  /// The render stage calls this.
  static void SendVisibilityNotices();

 protected:
  /// In its object's own space.
  virtual Mesh::Box LocalBounds() const = 0;

 private:
  DARBI_FIELD_NAMED("Materials", _materials, Materials);
  /// How many materials at the end of the list are copies of its own.
  size_t _ownCount = 0;
  bool _wasVisible = false;
};

/// Draws a mesh at its object's pose.
class ShapeRenderer : public Renderer {
 public:
  DARBI_RECORD_EXTENDS(ShapeRenderer, Renderer);
  DARBI_FIELD_NAMED("Mesh", Geometry, Mesh);

 protected:
  Mesh::Box LocalBounds() const override { return Geometry.Bounds(); }
};

/// For rigid things.
class MeshRenderer : public ShapeRenderer {};

/// For bodies that a skeleton moves.
class SkinnedRenderer : public ShapeRenderer {
 public:
  DARBI_RECORD_EXTENDS(SkinnedRenderer, ShapeRenderer);
  DARBI_FIELD_INIT(int, BonesPerVertex) = 4;
};

}  // namespace darbi
