/*
 * Keeps a material's named values in a short list searched from the front, and turns asset bytes
 * into shaders, fonts and materials. A material file is first parsed strictly into a plain record,
 * whose entries then pass through the material's own setters, so loaded values obey the same rules
 * as values set by code.
 */
#include "engine/media/render/material.h"

#include "engine/bundles/asset_ref.h"

namespace darbi {
namespace {

// The optional members tell an absent entry from a given one: without "Shader" the material stays
// "Diffuse", and without "Color" its main color stays unset and reads as white.
struct MaterialFile {
  DARBI_RECORD(MaterialFile);
  DARBI_FIELD_NAMED("Shader", shader, std::optional<std::string>);
  DARBI_FIELD_NAMED("Color", mainColor, std::optional<Color>);
  DARBI_FIELD(OrderedMap<std::string, float>, Floats);
  DARBI_FIELD(OrderedMap<std::string, Color>, Colors);
  DARBI_FIELD(OrderedMap<std::string, Vec4>, Vectors);
  DARBI_FIELD(OrderedMap<std::string, AssetRef<Texture>>, Textures);
  DARBI_FIELD(std::vector<std::string>, Keywords);
};

}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  if (name != "Diffuse" && name != "Unlit") return nullptr;
  return std::make_shared<Shader>(Shader{std::string(name)});
}

// A present name is overwritten in place, so names stay unique and a value may change its kind: a
// float set over a color leaves just the float.
void PropertyBlock::Set(std::string_view name, Value value) {
  if (const Value* present = Find(name)) {
    *const_cast<Value*>(present) = std::move(value);
  } else {
    _values.emplace_back(name, std::move(value));
  }
}

// The pointer leads into the vector, so it holds only until another value is added.
const PropertyBlock::Value* PropertyBlock::Find(std::string_view name) const {
  for (const auto& [key, value] : _values) {
    if (key == name) return &value;
  }
  return nullptr;
}

void Material::EnableKeyword(std::string_view keyword) {
  // Without this test a keyword enabled twice would be listed twice, and disabling it once would
  // leave it on.
  if (!IsKeywordEnabled(keyword)) _keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) { RemoveFirst(_keywords, keyword); }

bool Material::IsKeywordEnabled(std::string_view keyword) const { return Contains(_keywords, keyword); }

std::shared_ptr<Shader> AssetType<Shader>::Decode(const std::string& name, std::string_view) {
  return std::make_shared<Shader>(Shader{name});
}

std::shared_ptr<Font> AssetType<Font>::Decode(const std::string& name, std::string_view bytes) {
  return std::make_shared<Font>(Font{name, Bytes(bytes)});
}

std::shared_ptr<Material> AssetType<Material>::Decode(const std::string& name, std::string_view bytes) {
  const auto file = FromJsonText<MaterialFile>(bytes, kStrictJson);
  auto material = std::make_shared<Material>();
  material->Name = name;
  if (file.shader) material->ShaderName = *file.shader;
  if (file.mainColor) material->SetMainColor(*file.mainColor);
  // Later groups win: a "_Color" in "Colors" replaces the "Color" set above, and a name in both
  // "Floats" and "Vectors" ends as the vector.
  for (const auto& [key, value] : file.Floats) material->SetFloat(key, value);
  for (const auto& [key, value] : file.Colors) material->SetColor(key, value);
  for (const auto& [key, value] : file.Vectors) material->SetVector(key, value);
  for (const auto& [key, value] : file.Textures) material->SetTexture(key, value.Get());
  for (const std::string& keyword : file.Keywords) material->EnableKeyword(keyword);
  return material;
}

}  // namespace darbi
