/*
 * Splits marked-up text into spans that each carry one colour and one link. ParseMarkup finds the
 * tags in square or angle brackets, and ApplyTag changes a copy of the last span's style to begin
 * the next.
 */
#include "engine/widgets/tree/markup.h"

#include "engine/json/json.h"

namespace darbi::gui {
namespace {

constexpr std::string_view kIgnoredTags[] = {"b", "i", "u", "size", "font", "p", "align"};

std::optional<Color> ColorOf(std::string_view text) {
  try {
    return FromJson<Color>(text);
  } catch (const Error&) {
    return std::nullopt;
  }
}

/// What follows a tag's "=", without its quotes.
std::string ValueOf(std::string_view tag) {
  const size_t equals = tag.find('=');
  const std::string_view value = equals == tag.npos ? "" : Text::Trim(tag.substr(equals + 1));
  const bool isQuoted = value.starts_with('"') || value.starts_with('\'');
  // For "#ff0000" in quotes the closing quote is at 8, so 7 characters are taken from 1. Without a
  // closing quote the rest of the text is taken.
  return std::string(isQuoted ? value.substr(1, value.find(value.front(), 1) - 1) : value);
}

/// Answers whether the tag is known.
bool ApplyTag(std::string_view tag, TextSpan& style) {
  const bool closes = tag.starts_with('/');
  if (closes) tag.remove_prefix(1);
  const std::string name = Text::ToLower(tag.substr(0, tag.find_first_of("= /")));
  if (name == "color") {
    // A closing tag clears the colour, as does a value that cannot be read.
    style.color = closes ? std::nullopt : ColorOf(ValueOf(tag));
  } else if (name == "url" || name == "a") {
    style.link = closes ? std::nullopt : std::optional(ValueOf(tag));
  } else if (name == "br") {
    // The line break opens the new span's text, and what follows is appended to it.
    style.text.assign(1, '\n');
  } else {
    return Contains(kIgnoredTags, name);
  }
  return true;
}

}  // namespace

std::vector<TextSpan> ParseMarkup(std::string_view text) {
  // Starting with one span keeps back() valid; it stays in the result, empty, when the text opens
  // with a tag.
  std::vector<TextSpan> spans(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t end = text[i] == '[' ? text.find(']', i) : text[i] == '<' ? text.find('>', i) : text.npos;
    if (end != text.npos) {
      TextSpan next{"", spans.back().color, spans.back().link};
      if (ApplyTag(text.substr(i + 1, end - i - 1), next)) {
        spans.push_back(std::move(next));
        i = end;
        continue;
      }
    }
    // Only the bracket itself becomes text after an unknown tag, so a known one further in is
    // still found: in "[1 [b]" the "[b]" counts as a tag.
    spans.back().text += text[i];
  }
  return spans;
}

}  // namespace darbi::gui
