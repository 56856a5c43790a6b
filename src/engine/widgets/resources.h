#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace darbi {
class Font;
class Shader;
}  // namespace darbi

// What the game gives the toolkit besides its packages.
namespace darbi::gui {

/// The fonts that whoever draws the widgets can choose from.
namespace Fonts {

struct NamedFont {
  std::string name;
  /// Null leaves the choice to the host.
  std::shared_ptr<Font> font;
};

/// In place of an earlier font of that alias.
void Register(std::string alias, NamedFont font);
std::optional<NamedFont> Find(const std::string& alias);
void Clear();

/// The alias of the font for ordinary text. `Clear` leaves it.
std::string& DefaultAlias();

}  // namespace Fonts

/// Answers the toolkit's requests for shaders; until it is set, the engine's own are used.
using ShaderLookup = std::function<std::shared_ptr<Shader>(std::string_view name)>;
void SetShaderLookup(ShaderLookup lookup);
std::shared_ptr<Shader> FindShader(std::string_view name);

/// Translations of the texts that packages give their widgets. They apply to the widgets built from then on.
namespace Strings {

/// Replaces the table. A name is "Package/Item" for an item's own text, and "Package/Item/child" for a child's:
///
///     <resources><string name="Fight/Pause/title">Paused</string></resources>
///
/// A damaged table raises and changes nothing.
void SetSource(std::string_view xml);
/// Null when the table lacks the name.
const std::string* Find(const std::string& name);

}  // namespace Strings
}  // namespace darbi::gui
