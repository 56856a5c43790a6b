/*
 * Turns a package's JSON into descriptions and copies the look that a description writes into a
 * widget's look. An enumeration's word is found by its position in a list, and a member of a named
 * object becomes one description that takes its name and type from the key. Children are read by
 * the same converters, so nesting needs no code of its own.
 */
#include "engine/widgets/packages/description.h"

#include "engine/json/json.h"

namespace darbi {
namespace gui {
namespace {

/// The words of an enumeration, in the order of its values.
std::string_view WordsOf(Shape) { return "rect ellipse triangle diamond"; }
std::string_view WordsOf(FillMethod) { return "none horizontal vertical radial"; }
std::string_view WordsOf(Align) { return "start center end"; }
std::string_view WordsOf(ListLayout) { return "column row flow"; }
std::string_view WordsOf(Ease) { return "linear inQuad outQuad inOutQuad inExpo outExpo"; }
std::string_view WordsOf(Relation) { return "left center right top middle bottom width height size"; }

template <class Enum>
Enum ReadWord(std::string_view word) {
  // Enum() only picks the overload of WordsOf. The index becomes the enumerator, so "inOutQuad",
  // fourth in its list, reads as 3, and a list out of step with its enumeration would misread
  // words without raising.
  const int index = IndexOf(Text::Split(WordsOf(Enum()), " "), word);
  if (index < 0) Fail("\"{}\" is none of: {}", word, WordsOf(Enum()));
  return static_cast<Enum>(index);
}

}  // namespace
}  // namespace gui

template <class Enum>
struct JsonConverter<gui::Word<Enum>> {
  static void Read(const Json& json, gui::Word<Enum>& word, const JsonReading&) {
    word.value = gui::ReadWord<Enum>(json.AsText());
  }
};

template <>
struct JsonConverter<gui::NamedDescriptions> {
  static void Read(const Json& json, gui::NamedDescriptions& descriptions, const JsonReading& reading) {
    for (const auto& member : json.AsObject()) {
      const std::string& key = member.first;
      auto description = ReadAt(key, [&] { return FromJson<gui::WidgetDescription>(member.second, reading); });
      const size_t colon = key.find(':');
      // Name and type are set after the read because they come from the key. "bar:list" gives
      // "bar" and "list", "bar" alone gives a panel, and only the first colon splits.
      description.name = key.substr(0, colon);
      description.type = colon == key.npos ? "panel" : key.substr(colon + 1);
      descriptions.list.push_back(std::move(description));
    }
  }
};

namespace gui {

PackageDescription ReadPackageDescription(const Json& json) { return FromJson<PackageDescription>(json, kStrictJson); }

Relation ReadRelation(std::string_view word) { return ReadWord<Relation>(word); }

// A member left unwritten keeps what the look already has.
void TakeLook(Look& look, const WidgetDescription& description) {
  Take(look.shape, description.shape);
  Take(look.color, description.color);
  Take(look.cornerRadius, description.radius);
  Take(look.borderWidth, description.border);
  Take(look.borderColor, description.borderColor);
  Take(look.sign, description.sign);
  Take(look.signColor, description.signColor);
}

}  // namespace gui
}  // namespace darbi
