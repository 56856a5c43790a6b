#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/media/render/texture.h"

namespace darbi {

/// The pixels from `low` up to but not including `high`, counted from the top left.
struct PixelBox {
  glm::ivec2 low;
  glm::ivec2 high;

  /// The part of this box that a rectangle touches. Its corners may lie anywhere.
  PixelBox Around(Vec2 from, Vec2 to) const;
};

/// An image that is being painted, with the depth of what has been put on it.
class Canvas {
 public:
  /// Starts a picture. The image has to stay until the next call.
  void Begin(Texture& image, Color background);

  PixelBox Whole() const { return {{0, 0}, {_width, _height}}; }
  Vec2 Size() const { return {_width, _height}; }

  /// Lays the colour over one pixel, by its alpha.
  void Blend(int x, int y, Color color) { BlendRow(x, x + 1, y, color); }
  void BlendRow(int from, int to, int y, Color color);

  /// Each corner is x and y in pixels, and a nearness that is linear on the screen. What is nearer stays in front; a
  /// colour that is not opaque hides nothing.
  void FillTriangle(std::array<Vec3, 3> corners, Color color);

  void Blur();
  /// Tints the picture towards its corners.
  void Vignette(Color color, float strength);

 private:
  uint8_t* Pixel(int x, int y) const { return _pixels + (static_cast<size_t>(y) * _width + x) * 4; }
  void BlurLines(int lineCount, int lineLength, size_t lineStep, size_t pixelStep, int radius);

  uint8_t* _pixels = nullptr;
  int _width = 0;
  int _height = 0;
  std::vector<float> _nearness;
};

}  // namespace darbi
