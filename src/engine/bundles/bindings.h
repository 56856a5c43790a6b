#pragma once

#include "engine/bundles/asset.h"
#include "engine/script/binders.h"
#include "engine/script/stack.h"

namespace darbi::script {

/// An asset on its way to the scripts, which get its value: a template, a material, a text and so on, or nil.
struct AssetValue {
  std::shared_ptr<Asset> asset;
};

template <>
struct Converter<AssetValue> {
  static void Push(State* state, const AssetValue& value);
};

void BindBundles(Module& module);

}  // namespace darbi::script
