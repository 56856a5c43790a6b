/*
 * Collects what is to be drawn in one global Frame and runs the render stage, in which image
 * effects go first, then overlays, then captures. The lists are emptied at the input stage and not
 * after rendering, so a host can still read them once the frame is done.
 */
#include "engine/media/render/graphics.h"

#include "engine/device/screen.h"
#include "engine/loop/application.h"
#include "engine/media/render/image_effect.h"
#include "engine/media/render/renderer.h"

namespace darbi::Graphics {
namespace {

struct Frame : Tracked {
  Frame() {
    Application::OnStage(Stage::Input).Add(*this, &Frame::Clear);
    Application::OnStage(Stage::Render).Add(*this, &Frame::Render);
  }

  void Clear() {
    meshes.clear();
    overlays.clear();
  }

  void Render() {
    Renderer::SendVisibilityNotices();
    ImageEffect::ApplyAll();
    // Drawing may enable, disable or destroy overlays, so the loop runs over a copy and checks
    // each handle.
    for (const Handle<Overlay>& overlay : Snapshot(Overlay::AllEnabled())) {
      if (overlay) Guarded([&] { overlay->OnDrawOverlay(); });
    }
    // The queue is emptied before writing, so a path that fails is not tried again, and its guard
    // lets the others go on.
    for (const std::filesystem::path& path : std::exchange(captures, {})) {
      Guarded([&] { Files::Write(path, Capture().EncodePng()); });
    }
  }

  std::vector<MeshDraw> meshes;
  std::vector<OverlayDraw> overlays;
  std::vector<std::filesystem::path> captures;
  std::function<void(Texture&)> painter;
};

}  // namespace

void Start() { Global<Frame>(); }

void DrawMesh(MeshDraw draw) { Global<Frame>().meshes.push_back(std::move(draw)); }
void DrawOverlay(OverlayDraw draw) { Global<Frame>().overlays.push_back(std::move(draw)); }
const std::vector<MeshDraw>& MeshDraws() { return Global<Frame>().meshes; }
const std::vector<OverlayDraw>& OverlayDraws() { return Global<Frame>().overlays; }

void SetPainter(std::function<void(Texture&)> painter) { Global<Frame>().painter = std::move(painter); }

Texture Capture() {
  Texture picture(Screen::Width(), Screen::Height());
  if (const auto& painter = Global<Frame>().painter) painter(picture);
  return picture;
}

void CaptureToFile(std::filesystem::path path) { Global<Frame>().captures.push_back(std::move(path)); }

}  // namespace darbi::Graphics
