#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "app/draw/canvas.h"

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): the font library's own name

namespace darbi {

/// The one font that all text is written in. It has Latin and Chinese letters, and needs no display.
class Typeface {
 public:
  struct Style {
    /// The font's size in pixels.
    float size;
    Color color;
    Color outline{0, 0, 0, 0};
    bool bold = false;
  };

  /// Raises when the font is not installed.
  Typeface();
  ~Typeface();

  /// How far a character moves the pen, as a share of the font's size.
  float Advance(char32_t character);
  float Width(std::string_view text, float size);

  /// Writes one level line, starting at the middle of its left end.
  void Write(Canvas& canvas, const PixelBox& clip, Vec2 start, std::string_view text, const Style& style);

 private:
  /// How much of each pixel a character covers.
  struct Glyph {
    glm::ivec2 size;
    std::vector<uint8_t> coverage;
  };

  const Glyph& GlyphOf(char32_t character, int size);
  void WritePass(Canvas& canvas, const PixelBox& clip, Vec2 start, std::u32string_view text, float size, Color color);

  _TTF_Font* _font = nullptr;
  std::map<char32_t, float> _advances;
  std::map<std::pair<char32_t, int>, Glyph> _glyphs;
};

}  // namespace darbi
