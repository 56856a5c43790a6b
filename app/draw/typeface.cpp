/*
 * Measures and writes text with one SDL_ttf font. Advances are measured at one large size and kept
 * as shares, so widths scale evenly, while letters are rendered and cached at whole pixel sizes.
 * `Write` lays several passes of the same line over each other, the outline first, and blends each
 * glyph's coverage onto the canvas. The font's current size is shared by measuring and rendering,
 * so both set it before they ask for a glyph.
 */
#include "app/draw/typeface.h"

#include <array>

#include <SDL_ttf.h>
#include <utf8.h>

#include "build_settings.h"
#include "engine/base/error.h"
#include "engine/base/text.h"
#include "engine/widgets/root.h"

namespace darbi {
namespace {

constexpr int kMeasuringSize = 256;
constexpr int kLargestSize = 400;
/// Text that grows and shrinks asks for many sizes; beyond this many glyphs the cache starts again.
constexpr size_t kMostGlyphs = 8192;

// The conversion throws on malformed UTF-8, so the text goes through `ValidUtf8` first.
std::u32string Characters(std::string_view text) { return utf8::utf8to32(Text::ValidUtf8(text)); }

}  // namespace

Typeface::Typeface() {
  if (TTF_Init() != 0) Fail("text cannot be drawn: {}", TTF_GetError());
  _font = TTF_OpenFont(std::string(settings::kFontFile).c_str(), kMeasuringSize);
  if (_font) return;
  // The destructor does not run when a constructor throws, so the library is shut down here.
  TTF_Quit();
  Fail("the font {} is not installed", settings::kFontFile);
}

Typeface::~Typeface() {
  // The font has to be closed while the library is still running.
  TTF_CloseFont(_font);
  TTF_Quit();
}

float Typeface::Advance(char32_t character) {
  const auto [entry, isNew] = _advances.try_emplace(character);
  if (isNew) {
    int advance = 0;
    TTF_SetFontSize(_font, kMeasuringSize);
    TTF_GlyphMetrics32(_font, character, nullptr, nullptr, nullptr, nullptr, &advance);
    // An advance of 128 is kept as 0.5, which moves the pen 10 pixels at size 20. If the metrics
    // cannot be had, the advance stays 0.
    entry->second = static_cast<float>(advance) / kMeasuringSize;
  }
  return entry->second;
}

float Typeface::Width(std::string_view text, float size) {
  float width = 0;
  for (const char32_t character : Characters(text)) width += Advance(character) * size;
  return width;
}

void Typeface::Write(Canvas& canvas, const PixelBox& clip, Vec2 start, std::string_view text, const Style& style) {
  if (!(style.size >= 1 && style.size <= kLargestSize)) return;
  // The cache is emptied only here, before a pass starts, because `GlyphOf` hands out references
  // into it. Adding to a map leaves such references valid, clearing it does not.
  if (_glyphs.size() > kMostGlyphs) _glyphs.clear();
  const std::u32string characters = Characters(text);
  const float stroke = std::max(1.0f, std::round(style.size / 24));
  if (style.outline.a > 0) {
    static const std::array<Vec2, 8> kShifts{Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1),
                                             Vec2(-1, 0),  Vec2(1, 0),  Vec2(0, -1), Vec2(0, 1)};
    // The diagonal shifts stand first in the list, so they are the four that the plain outline
    // uses.
    const size_t passes = gui::Texts().enhancedOutline ? kShifts.size() : 4;
    for (size_t i = 0; i < passes; ++i) {
      WritePass(canvas, clip, start + kShifts[i] * stroke, characters, style.size, style.outline);
    }
  }
  WritePass(canvas, clip, start, characters, style.size, style.color);
  // Below size 20 the second pass has no shift: it lands on the same pixels and only strengthens
  // their soft edges.
  if (style.bold)
    WritePass(canvas, clip, start + Vec2(style.size >= 20 ? stroke : 0, 0), characters, style.size, style.color);
}

void Typeface::WritePass(Canvas& canvas, const PixelBox& clip, Vec2 start, std::u32string_view text, float size,
                         Color color) {
  for (const char32_t character : text) {
    const Glyph& glyph = GlyphOf(character, Math::RoundToInt(size));
    // Whole pixels keep the glyph's grid on the canvas's grid. `start` is at the line's middle, so
    // half the glyph's height is taken off.
    const Vec2 corner = glm::round(start - Vec2(0, glyph.size.y) / 2.0f);
    const PixelBox box = clip.Around(corner, corner + Vec2(glyph.size));
    for (int y = box.low.y; y < box.high.y; ++y) {
      for (int x = box.low.x; x < box.high.x; ++x) {
        const float coverage = glyph.coverage[(y - Truncate(corner.y)) * glyph.size.x + x - Truncate(corner.x)];
        if (coverage > 0) canvas.Blend(x, y, {color.r, color.g, color.b, color.a * coverage / 255});
      }
    }
    // The pen moves by the exact size, not the rounded one of the glyph, so that a line comes out
    // as long as `Width` says.
    start.x += Advance(character) * size;
  }
}

const Typeface::Glyph& Typeface::GlyphOf(char32_t character, int size) {
  const auto [entry, isNew] = _glyphs.try_emplace({character, size});
  Glyph& glyph = entry->second;
  if (!isNew) return glyph;

  TTF_SetFontSize(_font, size);
  // A shaded glyph has one byte a pixel, which runs from the background to the letter.
  SDL_Surface* surface = TTF_RenderGlyph32_Shaded(_font, character, {255, 255, 255, 255}, {0, 0, 0, 255});
  // A character that cannot be rendered stays cached as an empty glyph, so it draws nothing and is
  // not tried again.
  if (!surface) return glyph;
  glyph.size = {surface->w, surface->h};
  for (int y = 0; y < surface->h; ++y) {
    // A surface's rows may be padded, so `pitch` leads to the next row and only `w` bytes are
    // copied.
    const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    glyph.coverage.insert(glyph.coverage.end(), row, row + surface->w);
  }
  SDL_FreeSurface(surface);
  return glyph;
}

}  // namespace darbi
