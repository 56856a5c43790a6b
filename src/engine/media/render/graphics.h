#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/media/listed.h"
#include "engine/media/render/mesh.h"
#include "engine/media/render/texture.h"

namespace darbi {

class Material;

/// A mesh that is shown for one frame, without a scene object.
struct MeshDraw {
  Mesh mesh;
  Vec3 position;
  Quat rotation;
  std::shared_ptr<Material> material;
  int layer = 0;
};

/// An image laid over the finished picture for one frame, in pixels from the screen's top left.
struct OverlayDraw {
  Vec2 corner;
  Vec2 size;
  std::shared_ptr<Texture> image;
};

/// A component that draws over the finished picture, anew in every frame.
class Overlay : public Listed<Overlay> {
 public:
  /// The place to call `Graphics::DrawOverlay`.
  virtual void OnDrawOverlay() = 0;
};

/// The engine draws nothing itself. It keeps what is to be seen, and a host may paint that after each frame.
namespace Graphics {

/// Hooks the render stage into the frame. The engine calls it when it starts.
void Start();

void DrawMesh(MeshDraw draw);
void DrawOverlay(OverlayDraw draw);
/// What the latest frame has asked for.
const std::vector<MeshDraw>& MeshDraws();
const std::vector<OverlayDraw>& OverlayDraws();

/// The host's way to paint the present frame into an image of the screen's size.
void SetPainter(std::function<void(Texture&)> painter);
/// The present frame; black without a painter.
Texture Capture();
/// Writes this frame as a PNG file once it has been rendered, which is before end-of-frame waits are over. A failure
/// is reported then.
void CaptureToFile(std::filesystem::path path);

}  // namespace Graphics
}  // namespace darbi
