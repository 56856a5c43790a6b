#pragma once

#include <span>
#include <string>

#include "engine/widgets/tree/figures.h"
#include "engine/widgets/tree/panel.h"

/// Places particle effects among the widgets.
namespace darbi::UiEffectUtils {

/// A new empty holder in the middle of the parent, at that place among its children, or last for -1. It follows
/// `related`, if there is one, by each of the relations.
Handle<gui::Graph> AddHolder(gui::Panel& parent, int index, Handle<gui::Widget> related = nullptr,
                             std::span<const gui::Relation> relations = {});

/// Shows the effect in the holder, in place of the one it has. None, with nothing changed, when the name is empty, is
/// that of the present effect, or cannot be loaded.
Handle<SceneObject> AddUiEffect(gui::Graph& holder, const std::string& effectName);

}  // namespace darbi::UiEffectUtils
