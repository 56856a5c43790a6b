#pragma once

#include <memory>
#include <string>
#include <string_view>

// The small loaders that feed the widget toolkit from bundles.
namespace darbi {

class Shader;

namespace FontLoader {

/// Loads the font from its own bundle and registers it under `alias`. Without that bundle nothing happens.
void RegisterFont(const std::string& name, const std::string& alias);
/// Empties the toolkit's font registry.
void Clear();

}  // namespace FontLoader

namespace ShaderLoader {

/// Opens the bundle of the interface's shaders, for good, and has the toolkit ask `LoadShader`.
void Init();
/// From that bundle, or else from the engine; in both, "-" stands for each "/" of the name.
std::shared_ptr<Shader> LoadShader(std::string_view name);

}  // namespace ShaderLoader

namespace LangStringLoader {

/// Gives the toolkit the interface texts of the current language. When there are none, nothing changes.
void LoadLangString();

}  // namespace LangStringLoader
}  // namespace darbi
