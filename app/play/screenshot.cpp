/*
 * Captures the first frame that ends at or after the requested unscaled time, and lets later
 * frames pass.
 */
#include "app/play/screenshot.h"

#include "app/draw/frame_painter.h"
#include "engine/base/files.h"
#include "engine/loop/application.h"
#include "engine/media/render/graphics.h"

namespace darbi {

Screenshot::Screenshot(std::filesystem::path file, float atSeconds) : _file(std::move(file)), _atSeconds(atSeconds) {
  FramePainter::Install();
  Application::OnStage(Stage::FrameEnd).Add(*this, &Screenshot::OnFrameEnd);
}

void Screenshot::OnFrameEnd() {
  if (_isTaken || Time::UnscaledNow() < _atSeconds) return;
  // Set before the write, so a write that raises is not tried again.
  _isTaken = true;
  Files::Write(_file, Graphics::Capture().EncodePng());
}

}  // namespace darbi
