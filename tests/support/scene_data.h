#pragma once

#include "engine/scene/template.h"

namespace darbi::test {

/// Makes the objects of a template that is given as text.
inline Handle<SceneObject> Instantiate(std::string_view json) { return Template::Parse("test", json).Instantiate(); }

}  // namespace darbi::test
