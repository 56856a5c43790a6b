/*
 * Draws the scene that one camera sees as triangles, which reach the canvas through Fill. Paint
 * first sets the matrix, the eye and the lights as members, and the drawing methods read them from
 * there, so these steps must come first. Meshes, strips, particles and shadows go through Add,
 * which fills opaque triangles at once and keeps translucent ones for later, while the map goes
 * straight to Fill. The kept triangles are painted last, from far to near, so that they blend over
 * what is already there.
 */
#include "app/draw/world_painter.h"

#include "engine/media/render/camera.h"
#include "engine/media/render/graphics.h"
#include "engine/media/render/lighting.h"
#include "engine/media/render/lines.h"
#include "engine/media/render/particle_system.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

namespace darbi {
namespace {

constexpr Color kShadow{0, 0, 0, 0.28f};
constexpr float kFlashWhiteness = 0.75f;
constexpr float kRimShare = 0.4f;
constexpr int kMostParticles = 64;
/// Turning by this spreads any number of particles evenly.
constexpr float kGoldenAngle = 2.39996f;

Vec3 Rgb(Color color) { return {color.r, color.g, color.b}; }
// The factor leaves the direction alone but lifts a small triangle's cross product away from zero:
// edges of 0.01 at a right angle give a length of 0.0001, which becomes 1.
Vec3 NormalOf(const Triangle& t) { return Math::Normalized(Math::Cross(t[1] - t[0], t[2] - t[0]) * 1e4f); }

/// A body's flash, rim and fading also show on whatever hangs below it.
Color ShownColor(const Renderer& renderer) {
  Color color = renderer.ShownColor();
  const Handle<SkinnedRenderer> body = renderer.Object().GetComponentInParent<SkinnedRenderer>();
  if (!body) return color;
  // Taken before the blends below, because they mix the alpha channel too; it is put back at the
  // end.
  const float alpha = color.a * body->ShownFloat("_Alpha", 1);
  const Color rim = body->SharedMaterial() ? body->SharedMaterial()->GetColor("_RimColor") : Color{0, 0, 0, 0};
  // The rim's brightest channel and its alpha set the strength: a rim of (1, 0.5, 0) with alpha
  // 0.5 blends in by 0.4 * 1 * 0.5 = 0.2. A body without a material gets a strength of 0 and keeps
  // its colour.
  color = Math::Lerp(color, rim, kRimShare * std::max({rim.r, rim.g, rim.b}) * rim.a);
  // The property holds the moment at which the flash ends, in seconds since the scene loaded, not
  // a duration.
  if (body->ShownFloat("_FlashTime", 0) > Scenes::SecondsSinceLoad())
    color = Math::Lerp(color, Math::kWhite, kFlashWhiteness);
  color.a = alpha;
  return color;
}

}  // namespace

void WorldPainter::Paint(const Camera& camera) {
  _worldToClip = camera.ProjectionMatrix() * camera.ViewMatrix();
  _eye = camera.Object().Position();
  _translucent.clear();
  ReadLights();
  PaintMap();

  // The mask keeps the shift within 0 to 31, so layer 33 is tested as layer 1.
  const auto isSeen = [&](int layer) { return (camera.LayerMask >> (layer & 31) & 1) != 0; };
  for (const Handle<Renderer>& renderer : Renderer::AllEnabled()) {
    if (isSeen(renderer->Object().Layer)) PaintRenderer(*renderer);
  }
  for (const MeshDraw& draw : Graphics::MeshDraws()) {
    if (!isSeen(draw.layer)) continue;
    PaintMesh(draw.mesh, {draw.position, draw.rotation}, draw.material ? draw.material->MainColor() : Math::kWhite);
  }

  // Triangles are ordered by the distance of their midpoints from the eye, for which the square
  // will do. A stable sort keeps equally distant ones in the order they were added.
  std::ranges::stable_sort(_translucent, std::greater(), [&](const ColoredTriangle& each) {
    return Math::SquaredLength((each.corners[0] + each.corners[1] + each.corners[2]) / 3.0f - _eye);
  });
  for (const ColoredTriangle& each : _translucent) Fill(each.corners, each.color);
}

// Only the first directional light counts. It scales the default of 0.7 instead of replacing it,
// so a white light of intensity 1 gives 0.7; with no such light the default strength and direction
// stay.
void WorldPainter::ReadLights() {
  _ambient = Rgb(RenderSettings::Current().AmbientColor);
  _sunlight = Vec3(0.7f);
  _towardsSun = Math::Normalized(Vec3(0.4f, 1, -0.5f));
  for (const Handle<Light>& light : Light::AllEnabled()) {
    if (light->Kind != LightKind::Directional) continue;
    _sunlight *= Rgb(light->Tint) * light->Intensity;
    _towardsSun = -light->Object().Forward();
    break;
  }
}

void WorldPainter::PaintMap() {
  // The solids are rebuilt only when the mesh pointer changes, so a change inside the same mesh
  // would not show. Lighting is not stored with them, since it depends on the eye and the lights
  // of each frame.
  if (_mesh != Navigation::Mesh()) {
    _mesh = Navigation::Mesh();
    _map = _mesh ? MapSolids(*_mesh) : std::vector<ColoredTriangle>();
  }
  for (const ColoredTriangle& each : _map) Fill(each.corners, Lit(each.corners, each.color));
}

void WorldPainter::PaintRenderer(const Renderer& renderer) {
  Color color = ShownColor(renderer);
  if (!(color.a > 0)) return;
  if (const auto* shape = dynamic_cast<const ShapeRenderer*>(&renderer)) {
    PaintShape(*shape, color);
  } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(&renderer)) {
    if (particles->IsPlaying()) PaintParticles(*particles, color);
  } else if (const auto* line = dynamic_cast<const LineRenderer*>(&renderer)) {
    for (size_t i = 1; i < line->Points.size(); ++i)
      PaintBand(line->Points[i - 1], line->Points[i], line->Width, color);
  } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(&renderer)) {
    const auto& points = trail->Points();
    for (size_t i = 1; i < points.size(); ++i) {
      // Strips grow wider and more opaque towards the end of the list: four points give three
      // strips with 0.25, 0.5 and 0.75 of the full width and alpha.
      const float freshness = static_cast<float>(i) / static_cast<float>(points.size());
      PaintBand(points[i - 1].position, points[i].position, trail->Width * freshness,
                {color.r, color.g, color.b, color.a * freshness});
    }
  }
}

void WorldPainter::PaintShape(const ShapeRenderer& renderer, Color color) {
  const SceneObject& object = renderer.Object();
  PaintMesh(renderer.Geometry, {object.Position(), object.Rotation(), object.WorldScale()}, color);
  if (!dynamic_cast<const SkinnedRenderer*>(&renderer)) return;

  const Mesh::Box bounds = renderer.Geometry.Bounds();
  const Vec3 centre = object.TransformPoint(bounds.center), size = bounds.size * object.WorldScale() * 1.2f;
  // The shadow lies at the height of the nearest walkable point within reach of the body's centre,
  // or at height 0 when there is none.
  const Vec3 foot(centre.x, Navigation::Nearest(centre, size.y, kAllNavAreas).value_or(Vec3()).y, centre.z);
  for (const Triangle& t : UnitSolid(MeshShape::Cylinder)) {
    // Keeps only the top cap: three corners at height 0.5 add up to 1.5 and pass, while a side
    // face with a corner at -0.5 does not. The cap is then flattened onto the ground.
    if (t[0].y + t[1].y + t[2].y < 1.4f) continue;
    const Vec3 flat(size.x, 0, size.x);
    Add({foot + t[0] * flat, foot + t[1] * flat, foot + t[2] * flat}, {0, 0, 0, kShadow.a * color.a});
  }
}

void WorldPainter::PaintParticles(const ParticleSystem& particles, Color color) {
  const SceneObject& object = particles.Object();
  const int count = std::min(particles.Count, kMostParticles);
  const float phase = particles.Duration > 0 ? particles.Age() / particles.Duration : 0;
  for (int i = 0; i < count; ++i) {
    // With four particles this gives 0.125, 0.375, 0.625 and 0.875. It is both the height of the
    // particle's direction and, in a loop, its head start. A count of 0 never gets here, so
    // nothing is divided by it.
    const float place = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    // In a loop the particles are spread over the flight: phase 0.5 and place 0.125 give 1.375,
    // which wraps to 0.375. Otherwise all of them fly out together.
    const float flown = particles.Loop ? Math::Repeat(phase + place * 7, 1) : phase;
    const float angle = static_cast<float>(i) * kGoldenAngle, level = std::sqrt(1 - place * place);
    const Vec3 direction(level * std::sin(angle), place, level * std::cos(angle));
    // The root makes particles start fast and slow down: after a quarter of the flight they are at
    // half the radius.
    const Vec3 position = object.TransformPoint(direction * particles.Radius * std::sqrt(flown));
    const float size = particles.ParticleSize * object.WorldScale().x;
    const Vec3 half = Math::kRight * size / 2.0f;
    PaintBand(position - half, position + half, size, {color.r, color.g, color.b, color.a * (1 - flown * flown)});
  }
}

void WorldPainter::PaintMesh(const Mesh& mesh, const Pose& pose, Color color) {
  const auto placed = [&](Vec3 point) { return pose.position + pose.rotation * (pose.scale * point); };
  for (int i = 0; i < mesh.TriangleCount(); ++i) {
    const Triangle own = mesh.Triangle(i), triangle{placed(own[0]), placed(own[1]), placed(own[2])};
    Add(triangle, Lit(triangle, color));
  }
  // A mesh with triangles of its own is done here; the simple solid below stands in only for one
  // that has none.
  if (mesh.TriangleCount() > 0) return;

  const Vec3 centre = placed(mesh.Center);
  for (Triangle triangle : UnitSolid(mesh.Shape)) {
    for (Vec3& corner : triangle) corner = placed(mesh.Center + corner * mesh.Size);
    // A face is the far side when the eye and the solid's centre are on one side of it.
    const Vec3 normal = NormalOf(triangle);
    // Flipping the normal changes the sign of both factors, so the result does not depend on which
    // way round the corners run.
    if (Math::Dot(normal, _eye - triangle[0]) * Math::Dot(normal, centre - triangle[0]) > 0) continue;
    Add(triangle, Lit(triangle, color));
  }
}

void WorldPainter::PaintBand(Vec3 from, Vec3 to, float width, Color color) {
  const Vec3 side = Math::Normalized(Math::Cross(to - from, _eye - from)) * width / 2.0f;
  Add({from - side, from + side, to + side}, color);
  Add({from - side, to + side, to - side}, color);
}

Color WorldPainter::Lit(const Triangle& triangle, Color color) const {
  Vec3 normal = NormalOf(triangle);
  // The normal is turned to the eye, so a triangle is lit properly from either side.
  if (Math::Dot(normal, _eye - triangle[0]) < 0) normal = -normal;
  // Faces turned away from the sun still get 0.15 of its light, on top of the ambient light.
  const Vec3 lit = Rgb(color) * (_ambient + _sunlight * std::max(0.15f, Math::Dot(normal, _towardsSun)));
  return {lit.r, lit.g, lit.b, color.a};
}

void WorldPainter::Add(const Triangle& triangle, Color color) {
  if (color.a >= 1) {
    Fill(triangle, color);
  } else {
    _translucent.push_back({triangle, color});
  }
}

void WorldPainter::Fill(const Triangle& triangle, Color color) {
  _corners.clear();
  for (const Vec3& corner : triangle) _corners.push_back(_worldToClip * Vec4(corner, 1));
  // Clipping at the near plane must come before the division by w, which would be zero or negative
  // for points at or behind the eye. It can leave four corners, hence the fan of triangles below,
  // or none, and then nothing is painted.
  ClipPolygon(
      _corners, [](Vec4 point) { return point.z + point.w; }, _clipped);
  const auto onScreen = [&](Vec4 point) {
    // Clip space runs from -w to w with y upwards, and pixels run from the top left: x = -w, y = w
    // lands on pixel (0, 0).
    const Vec2 pixel = (Vec2(point.x, -point.y) / point.w + 1.0f) / 2.0f * _canvas.Size();
    return Vec3(pixel, 1 - point.z / point.w);
  };
  for (size_t i = 2; i < _clipped.size(); ++i) {
    _canvas.FillTriangle({onScreen(_clipped[0]), onScreen(_clipped[i - 1]), onScreen(_clipped[i])}, color);
  }
}

}  // namespace darbi
