/*
 * Holds the fonts, shader lookup and translations that the game supplies, all in one global
 * Resources. The string table is read by moving a view forward through the text, and it replaces
 * the old table only once it is complete.
 */
#include "engine/widgets/resources.h"

#include "engine/base/containers.h"
#include "engine/base/global.h"
#include "engine/base/text.h"
#include "engine/media/render/material.h"

namespace darbi::gui {
namespace {

using StringTable = OrderedMap<std::string, std::string>;

struct Resources {
  OrderedMap<std::string, Fonts::NamedFont> fonts;
  std::string defaultFont;
  // Preset, so FindShader works before any lookup is set.
  ShaderLookup shaderLookup = Shader::Find;
  StringTable strings;
};

/// Takes what comes before `end` off the front of the text, and `end` with it.
std::string_view TakeUntil(std::string_view& text, std::string_view end) {
  const size_t at = text.find(end);
  if (at == std::string_view::npos) Fail("the string table lacks a {}", end);
  const std::string_view taken = text.substr(0, at);
  text.remove_prefix(at + end.size());
  return taken;
}

std::string Unescaped(std::string_view text) {
  // The ampersand comes last, so that what it uncovers is not read again.
  constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#10;", "\n"}, {"&amp;", "&"}};
  // An escaped ampersand followed by "lt;" therefore ends as the literal text "&lt;" and not as a
  // bracket.
  std::string plain(text);
  for (const auto& [entity, character] : kEntities) plain = Text::Replace(plain, entity, character);
  return plain;
}

/// The format is one flat list of elements, so this is no general XML reader.
StringTable ReadStrings(std::string_view xml) {
  if (!Text::Contains(xml, "<resources")) Fail("the string table lacks its <resources>");
  StringTable table;
  while (Text::Contains(xml, "<")) {
    TakeUntil(xml, "<");
    // A comment may hold a ">" of its own, so it is read to its full end mark.
    std::string_view tag = TakeUntil(xml, xml.starts_with("!--") ? "-->" : ">");
    // Passes over comments, the header and the resources tags. Closing string tags do not get
    // here, as they are taken along with their text.
    if (!tag.starts_with("string")) continue;
    // A tag that closes itself has no end tag to look for, and its text is empty.
    const std::string_view text = tag.ends_with('/') ? "" : TakeUntil(xml, "</string>");
    // Drops everything up to the name's opening quote, so the next call takes the name itself; a
    // tag without a name raises.
    TakeUntil(tag, "name=\"");
    table.Set(Unescaped(TakeUntil(tag, "\"")), Unescaped(text));
  }
  return table;
}

}  // namespace

void Fonts::Register(std::string alias, NamedFont font) {
  Global<Resources>().fonts.Set(std::move(alias), std::move(font));
}

std::optional<Fonts::NamedFont> Fonts::Find(const std::string& alias) {
  const NamedFont* font = Global<Resources>().fonts.Find(alias);
  // Answers a copy, which stays valid after Clear or a new Register.
  return font ? std::optional(*font) : std::nullopt;
}

void Fonts::Clear() { Global<Resources>().fonts.Clear(); }
// Answers a reference, so assigning to it changes the default.
std::string& Fonts::DefaultAlias() { return Global<Resources>().defaultFont; }

void SetShaderLookup(ShaderLookup lookup) { Global<Resources>().shaderLookup = std::move(lookup); }
std::shared_ptr<Shader> FindShader(std::string_view name) { return Global<Resources>().shaderLookup(name); }

void Strings::SetSource(std::string_view xml) { Global<Resources>().strings = ReadStrings(xml); }
// The pointer leads into the table, so it must not be kept past the next SetSource.
const std::string* Strings::Find(const std::string& name) { return Global<Resources>().strings.Find(name); }

}  // namespace darbi::gui
