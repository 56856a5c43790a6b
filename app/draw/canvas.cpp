/*
 * Paints into a borrowed image of four bytes a pixel, and keeps a nearness for each pixel beside
 * it. `Begin` sets the size and clears both, so it has to come before the drawing. Flat drawing
 * goes through `BlendRow`, which ignores the nearness, while `FillTriangle` tests it and writes
 * it. `Blur` and `Vignette` rework the pixels that are there, so what is drawn later is not
 * affected by them.
 */
#include "app/draw/canvas.h"

#include <cmath>
#include <cstring>

namespace darbi {
namespace {

/// The blur's radius as a share of the width.
constexpr float kBlurRadius = 0.012f;

/// A colour made ready to be laid over many pixels, two channels at a time.
class Paint {
 public:
  // Alpha runs to 256, not 255, so that mixing can divide with a shift by 8 and a full alpha
  // leaves nothing of what is under. The fourth byte is 255, which keeps an opaque image opaque.
  explicit Paint(Color color) : _alpha(Level(color.a, 256)) {
    const uint8_t channels[] = {Byte(color.r), Byte(color.g), Byte(color.b), 255};
    std::memcpy(&_packed, channels, sizeof(_packed));
  }

  bool IsOpaque() const { return _alpha == 256; }

  void Over(uint8_t* pixel) const {
    uint32_t result = _packed;
    if (!IsOpaque()) {
      uint32_t under = 0;
      std::memcpy(&under, pixel, sizeof(under));
      result = Mix(_packed, under) | Mix(_packed >> 8, under >> 8) << 8;
    }
    std::memcpy(pixel, &result, sizeof(result));
  }

 private:
  static constexpr uint32_t kEveryOther = 0x00FF00FF;

  static uint32_t Level(float share, float full) {
    // The comparison is false for NaN as well as for negatives, so both give 0 and never reach the
    // rounding.
    return share > 0 ? static_cast<uint32_t>(std::lround(std::min(share, 1.0f) * full)) : 0;
  }
  static uint8_t Byte(float share) { return static_cast<uint8_t>(Level(share, 255)); }
  uint32_t Mix(uint32_t over, uint32_t under) const {
    // Two channels share one number without spilling into each other, as the weights add up to 256
    // and 255 * 256 still fits in 16 bits. With alpha 64, 200 over 100 gives (12800 + 19200) >> 8
    // = 125.
    return ((over & kEveryOther) * _alpha + (under & kEveryOther) * (256 - _alpha)) >> 8 & kEveryOther;
  }

  uint32_t _packed = 0;
  uint32_t _alpha;
};

// A level edge would divide by zero. `FillTriangle` asks for lines from an edge's upper end up to
// but not including its lower end, and a level edge has none.
Vec3 AtHeight(Vec3 from, Vec3 to, float y) { return from + (to - from) * ((y - from.y) / (to.y - from.y)); }

/// The first pixel whose middle is at or past the coordinate, within [0, limit].
int FirstPixel(float coordinate, int limit) { return Math::Clamp(Math::CeilToInt(coordinate - 0.5f), 0, limit); }

}  // namespace

PixelBox PixelBox::Around(Vec2 from, Vec2 to) const {
  const glm::ivec2 first(Math::FloorToInt(from.x), Math::FloorToInt(from.y));
  const glm::ivec2 last(Math::CeilToInt(to.x), Math::CeilToInt(to.y));
  // The upper limit is never below `low`, so an inverted box gives an empty result. A rectangle
  // from 120 to 130 against a box from 0 to 100 becomes 100 to 100, also empty.
  return {glm::clamp(first, low, glm::max(low, high)), glm::clamp(last, low, glm::max(low, high))};
}

void Canvas::Begin(Texture& image, Color background) {
  _pixels = reinterpret_cast<uint8_t*>(image.Pixels.data());
  _width = image.Width;
  _height = image.Height;
  _nearness.assign(static_cast<size_t>(_width) * _height, -std::numeric_limits<float>::infinity());
  background.a = 1;
  for (int y = 0; y < _height; ++y) BlendRow(0, _width, y, background);
}

void Canvas::BlendRow(int from, int to, int y, Color color) {
  const Paint paint(color);
  for (int x = from; x < to; ++x) paint.Over(Pixel(x, y));
}

void Canvas::FillTriangle(std::array<Vec3, 3> corners, Color color) {
  std::ranges::sort(corners, {}, [](const Vec3& corner) { return corner.y; });
  const auto& [top, middle, bottom] = corners;
  const Paint paint(color);
  for (int y = FirstPixel(top.y, _height), end = FirstPixel(bottom.y, _height); y < end; ++y) {
    const float line = static_cast<float>(y) + 0.5f;
    Vec3 left = AtHeight(top, bottom, line);
    Vec3 right = line < middle.y ? AtHeight(top, middle, line) : AtHeight(middle, bottom, line);
    if (left.x > right.x) std::swap(left, right);

    const int first = FirstPixel(left.x, _width), last = FirstPixel(right.x, _width);
    // When both sides meet in one x this divides by zero, but then `first` equals `last` and the
    // result is not used.
    const float slope = (right.z - left.z) / (right.x - left.x);
    const float start = left.z + (0.5f - left.x) * slope;
    float* row = &_nearness[static_cast<size_t>(y) * _width];
    for (int x = first; x < last; ++x) {
      const float nearness = start + static_cast<float>(x) * slope;
      // Equal nearness passes, so of two surfaces in the same place the later one shows. Written
      // this way round, the test also skips NaN.
      if (!(nearness >= row[x])) continue;
      if (paint.IsOpaque()) row[x] = nearness;
      paint.Over(Pixel(x, y));
    }
  }
}

void Canvas::Blur() {
  const int radius = Math::CeilToInt(kBlurRadius * static_cast<float>(_width));
  const size_t rowStep = static_cast<size_t>(_width) * 4;
  BlurLines(_height, _width, rowStep, 4, radius);
  BlurLines(_width, _height, 4, rowStep, radius);
}

// A running sum over a window that is held at the line's ends.
void Canvas::BlurLines(int lineCount, int lineLength, size_t lineStep, size_t pixelStep, int radius) {
  // The division is done once, in 16-bit fixed point. It rounds down, so a result cannot pass 255:
  // with radius 4 the scale is 7281, and nine pixels of 255 come out as 254.
  const int scale = 65536 / (2 * radius + 1);
  // The line is copied first, because the results overwrite pixels that the window still has to
  // read.
  std::vector<glm::ivec3> line(lineLength);
  const auto at = [&](int index) { return line[Math::Clamp(index, 0, lineLength - 1)]; };
  for (int lineIndex = 0; lineIndex < lineCount; ++lineIndex) {
    uint8_t* const start = _pixels + lineIndex * lineStep;
    for (int i = 0; i < lineLength; ++i)
      line[i] = {start[i * pixelStep], start[i * pixelStep + 1], start[i * pixelStep + 2]};
    glm::ivec3 sum(0);
    for (int i = -radius; i <= radius; ++i) sum += at(i);
    for (int i = 0; i < lineLength; ++i) {
      for (int channel = 0; channel < 3; ++channel)
        start[i * pixelStep + channel] = static_cast<uint8_t>(sum[channel] * scale >> 16);
      sum += at(i + radius + 1) - at(i - radius);
    }
  }
}

void Canvas::Vignette(Color color, float strength) {
  constexpr int kStride = 4;
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; x += kStride) {
      // This is 0 in the middle, 0.5 at the middle of an edge and 1 in a corner. Squared below,
      // the edge gets a quarter of the strength.
      const float outward = Math::SquaredLength(Vec2(x, y) / Size() * 2.0f - 1.0f) / 2;
      color.a = outward * outward * strength;
      BlendRow(x, std::min(x + kStride, _width), y, color);
    }
  }
}

}  // namespace darbi
