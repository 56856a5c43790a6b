/*
 * Lays out a field's text as coloured runs placed in its box. The text becomes spans, the spans
 * become measured characters broken into lines at the box's width, and neighbouring characters of
 * one span are joined into runs again. No layout is kept: growing, drawing and finding a tapped
 * link each work it out anew from the current fields.
 */
#include "engine/widgets/tree/text_field.h"

#include <utf8.h>

#include "engine/base/global.h"
#include "engine/base/text.h"
#include "engine/widgets/packages/description.h"
#include "engine/widgets/tree/markup.h"

namespace darbi::gui {
namespace {

/// As a multiple of the font size.
constexpr float kLineHeight = 1.25f;
/// From here on characters are square, and a line may break before any of them.
constexpr char32_t kFirstIdeograph = 0x2E80;
constexpr float kLetterWidth = 0.55f;

struct Metrics {
  std::function<float(char32_t)> width = [](char32_t code) { return code < kFirstIdeograph ? kLetterWidth : 1.0f; };
};

// `span` points into the caller's vector of spans, which has to outlive the lines.
struct Character {
  char32_t code;
  float width;
  const TextSpan* span;
};

using Line = std::vector<Character>;

float WidthOf(const Line& line) {
  float width = 0;
  for (const Character& each : line) width += each.width;
  return width;
}

/// Takes what has to go to the next line with `next` off a full line: the word that it continues, unless that is all.
Line CutLastWord(Line& line, char32_t next) {
  if (next >= kFirstIdeograph) return {};
  // `gap.base()` is the place just after the gap. With "ab cd" and a next letter, "cd" moves down
  // and "ab " stays; if the line ends in a space, nothing moves.
  const auto gap = std::find_if(line.rbegin(), line.rend(),
                                [](const Character& each) { return each.code == ' ' || each.code >= kFirstIdeograph; });
  // One word fills the whole line, so it is split right before `next`.
  if (gap == line.rend()) return {};
  Line word(gap.base(), line.end());
  line.erase(gap.base(), line.end());
  return word;
}

std::vector<Line> BreakIntoLines(const std::vector<TextSpan>& spans, float fontSize, float room) {
  // Starting with one line gives an empty text the height of a line.
  std::vector<Line> lines(1);
  float used = 0;
  for (const TextSpan& span : spans) {
    for (const char32_t code : utf8::utf8to32(Text::ValidUtf8(span.text))) {
      const float width = CharacterWidth()(code) * fontSize;
      // A box without width never wraps, and an empty line takes any character, however wide.
      // Spaces may hang over the edge. At font size 20 and the estimated widths, four letters take
      // 44 of a room of 50, and the fifth would make 55, so it wraps.
      const bool isFull = room > 0 && used > 0 && used + width > room && code != ' ';
      if (code == '\n' || isFull) {
        lines.push_back(code == '\n' ? Line() : CutLastWord(lines.back(), code));
        used = WidthOf(lines.back());
      }
      if (code == '\n' || code == '\r') continue;
      lines.back().push_back({code, width, &span});
      used += width;
    }
  }
  // Trailing spaces go, or they would push centred and right-aligned lines to the left.
  for (Line& line : lines) {
    while (!line.empty() && line.back().code == ' ') line.pop_back();
  }
  return lines;
}

// `spare` is negative when the text is larger than the box: -10 gives -5 in the middle, so it
// sticks out equally on both sides.
float Offset(Align align, float spare) {
  return align == Align::Start ? 0 : align == Align::Center ? spare / 2 : spare;
}

std::vector<TextSpan> SpansOf(const TextField& field) {
  return field.MarkupEnabled ? ParseMarkup(field.Text()) : std::vector<TextSpan>{{field.Text()}};
}

}  // namespace

// Layout calls this for each character, so it must not be set to an empty function.
std::function<float(char32_t)>& CharacterWidth() { return Global<Metrics>().width; }

// A growing field reads its width and font size here, so set them before the text. Three lines at
// size 24 give a height of 90.
void TextField::SetText(std::string_view text) {
  _text = text;
  if (!Grows) return;
  const auto fontSize = static_cast<float>(FontSize);
  SetHeight(static_cast<float>(BreakIntoLines(SpansOf(*this), fontSize, Width()).size()) * fontSize * kLineHeight);
}

std::string TextField::ShownText() const {
  std::string shown;
  for (const TextSpan& span : SpansOf(*this)) shown += span.text;
  return shown;
}

std::vector<TextRun> TextField::Runs() const {
  const std::vector<TextSpan> spans = SpansOf(*this);
  const std::vector<Line> lines = BreakIntoLines(spans, static_cast<float>(FontSize), Width());
  const float lineHeight = static_cast<float>(FontSize) * kLineHeight;

  std::vector<TextRun> runs;
  Vec2 pen(0, Offset(VerticalAlign, Height() - lineHeight * static_cast<float>(lines.size())));
  for (const Line& line : lines) {
    pen.x = Offset(HorizontalAlign, Width() - WidthOf(line));
    // Reset for each line, so a link that wraps gives one run on each line, and both carry its
    // address.
    const TextSpan* span = nullptr;
    for (const Character& each : line) {
      if (std::exchange(span, each.span) != each.span) {
        runs.push_back({"", pen, {0, lineHeight}, span->color.value_or(TextColor), span->link});
      }
      utf8::append(each.code, runs.back().text);
      runs.back().size.x += each.width;
      pen.x += each.width;
    }
    pen.y += lineHeight;
  }
  return runs;
}

void TextField::Configure(const WidgetDescription& description) {
  Widget::Configure(description);
  Take(FontSize, description.font);
  Take(TextColor, description.color);
  Take(OutlineColor, description.outline);
  Take(HorizontalAlign, description.align);
  Take(VerticalAlign, description.valign);
  Take(Bold, description.bold);
  Take(MarkupEnabled, description.markup);
  Take(Grows, description.grow);
}

RichText::RichText() {
  MarkupEnabled = true;
  Solid = true;
}

void RichText::OnTapped(const EventContext& context) {
  // Moves the point from where `Position` is to the box's top left, from which runs are placed.
  // With the pivot (0.5, 0.5) as anchor and a size of 100 by 40, that adds (50, 20).
  const Vec2 point = GlobalToLocal(context.position) + Position() - TopLeft();
  for (const TextRun& run : Runs()) {
    const Vec2 inside = point - run.topLeft;
    // Clamping leaves a point unchanged only if it lies within the run, edges included.
    if (!run.link || inside != glm::clamp(inside, Vec2(), run.size)) continue;
    return OnClickLink.Raise({this, context.target, context.position, *run.link});
  }
}

}  // namespace darbi::gui
