#pragma once

#include <memory>
#include <vector>

#include "app/draw/canvas.h"
#include "app/draw/solids.h"

namespace darbi {

class Camera;
class ParticleSystem;
class Renderer;
class ShapeRenderer;

/// Paints what a camera sees as flat-shaded simple shapes.
class WorldPainter {
 public:
  explicit WorldPainter(Canvas& canvas) : _canvas(canvas) {}

  void Paint(const Camera& camera);

 private:
  struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1};
  };

  void ReadLights();
  void PaintMap();
  void PaintRenderer(const Renderer& renderer);
  void PaintShape(const ShapeRenderer& renderer, Color color);
  void PaintParticles(const ParticleSystem& particles, Color color);
  void PaintMesh(const Mesh& mesh, const Pose& pose, Color color);
  /// A strip that faces the camera.
  void PaintBand(Vec3 from, Vec3 to, float width, Color color);

  Color Lit(const Triangle& triangle, Color color) const;
  /// Opaque triangles are painted at once, and the others kept for the end.
  void Add(const Triangle& triangle, Color color);
  void Fill(const Triangle& triangle, Color color);

  Canvas& _canvas;
  Mat4 _worldToClip;
  Vec3 _eye;
  Vec3 _ambient;
  Vec3 _sunlight;
  Vec3 _towardsSun;

  std::shared_ptr<const NavMesh> _mesh;
  std::vector<ColoredTriangle> _map;
  std::vector<ColoredTriangle> _translucent;
  std::vector<Vec4> _corners, _clipped;
};

}  // namespace darbi
