/*
 * Gives scripts access to bundles and built-in resources. `BindBundles` registers the classes, and
 * its two loading functions wrap what they find in an `AssetValue`. The converter then pushes the
 * typed value inside the asset, not the asset itself.
 */
#include "engine/bundles/bindings.h"

#include "engine/bundles/bundle.h"
#include "engine/bundles/package.h"
#include "engine/media/audio/audio_clip.h"
#include "engine/media/render/material.h"
#include "engine/scene/template.h"
#include "engine/script/module.h"

namespace darbi::script {
namespace {

// Pushes nothing when the asset is not a `T`, so that the next type can still be tried.
template <class T>
bool PushIfA(State* state, Asset& asset) {
  const std::shared_ptr<T> value = asset.As<T>();
  if (value) Push(state, value);
  return value != nullptr;
}

// The fold stops at the first type that fits, so at most one value is pushed.
template <class... Types>
bool PushIfOneOf(State* state, Asset& asset) {
  return (PushIfA<Types>(state, asset) || ...);
}

}  // namespace

void Converter<AssetValue>::Push(State* state, const AssetValue& value) {
  if (value.asset && PushIfOneOf<TextAsset, Template, AudioClip, Font, Shader, Material, Texture>(state, *value.asset))
    return;
  PushNil(state);
}

void BindBundles(Module& module) {
  module.Class<TextAsset>("Engine.TextAsset").Property("Text", &TextAsset::Text).ReadOnly("Bytes", &TextAsset::bytes);
  module.Class<Bundle>("Engine.Bundle")
      .Method(
          "LoadAsset",
          [](Bundle& bundle, std::string_view name, std::string_view kind) {
            // An empty `kind` gets the first asset of that name that is not a scene.
            return AssetValue{bundle.LoadAsset(name, kind)};
          },
          "")
      .Method("Unload", &Bundle::Unload, false);
  module.Statics("Engine.Resources")
      .Static(
          "Load",
          [](std::string_view name, std::string_view kind) { return AssetValue{Package::LoadResource(name, kind)}; },
          "")
      .Static("ReleaseUnused", &Bundle::ReleaseUnusedAssets);
}

}  // namespace darbi::script
