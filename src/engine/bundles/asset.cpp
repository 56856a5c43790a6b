/*
 * Decodes loaded assets on demand. `As` reaches `Value`, which checks the kind, looks for a value
 * already decoded as the same C++ type, and otherwise decodes the bytes and keeps the result.
 * After `Destroy`, `Value` answers null.
 */
#include "engine/bundles/asset.h"

#include "engine/scene/template.h"

namespace darbi {

std::string TextAsset::Text() const { return std::string(Text::WithoutByteOrderMark(bytes)); }

std::shared_ptr<TextAsset> AssetType<TextAsset>::Decode(const std::string&, std::string_view bytes) {
  return std::make_shared<TextAsset>(TextAsset{Bytes(bytes)});
}

std::shared_ptr<Template> AssetType<Template>::Decode(const std::string& name, std::string_view bytes) {
  return std::make_shared<Template>(Template::Parse(fmt::format("template \"{}\"", name), bytes));
}

bool IsKindOf(std::string_view stored, std::string_view wanted) {
  const auto isPlain = [](std::string_view kind) {
    return kind == TextAsset::kTextKind || kind == TextAsset::kBytesKind;
  };
  return stored == wanted || (isPlain(stored) && isPlain(wanted));
}

void Asset::Destroy() {
  Retire();
  // Swapping with an empty one gives the memory back, which clearing need not do.
  Bytes().swap(_bytes);
  _values.clear();
}

bool Asset::IsValueHeld() const {
  // The asset holds one reference itself.
  return std::ranges::any_of(_values, [](const auto& each) { return each.second.use_count() > 1; });
}

std::shared_ptr<void> Asset::Value(std::string_view kind, std::type_index type, Decoder decode) {
  if (IsDestroyed() || !IsKindOf(_kind, kind)) return nullptr;
  for (const auto& [valueType, value] : _values) {
    if (valueType == type) return value;
  }
  // Stored only once decoding succeeds, so a decoder that raises runs again at the next call.
  std::shared_ptr<void> value = ReadAt(fmt::format("asset \"{}\"", _name), [&] { return decode(_name, _bytes); });
  return _values.emplace_back(type, std::move(value)).second;
}

}  // namespace darbi
