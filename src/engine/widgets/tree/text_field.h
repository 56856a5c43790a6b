#pragma once

#include "engine/widgets/tree/widget.h"

namespace darbi::gui {

/// Left or top, the middle, right or bottom.
enum class Align { Start, Center, End };

/// A piece of one line in one colour, placed in its text field's box.
struct TextRun {
  std::string text;
  Vec2 topLeft;
  Vec2 size;
  Color color;
  /// The address, when the piece belongs to a link.
  std::optional<std::string> link;
};

/// How wide a character is, as a fraction of the font size. An estimate, until a host with a real font replaces it.
std::function<float(char32_t)>& CharacterWidth();

/// Text that wraps at the width of its box.
class TextField : public Widget {
 public:
  int FontSize = 24;
  Color TextColor = Math::kWhite;
  Color OutlineColor{0, 0, 0, 0};
  Align HorizontalAlign = Align::Center;
  Align VerticalAlign = Align::Center;
  bool Bold = false;
  /// Reads [color=#RRGGBB], [url=address] and <a href="address">, and drops the other common tags.
  bool MarkupEnabled = false;
  /// Its height follows its text.
  bool Grows = false;

  std::string Text() const override { return _text; }
  void SetText(std::string_view text) override;
  /// The text without its markup.
  std::string ShownText() const;

  /// The text as it is to be drawn.
  std::vector<TextRun> Runs() const;

 protected:
  void Configure(const WidgetDescription& description) override;

 private:
  std::string _text;
};

/// Text with markup, whose links can be tapped.
class RichText : public TextField {
 public:
  RichText();

  /// The context's data is the link's address.
  Listeners OnClickLink;

 protected:
  void OnTapped(const EventContext& context) override;
};

}  // namespace darbi::gui
