#pragma once

#include "app/pack/package_builder.h"

namespace darbi {

/// Raises for the first id or name that a table's row or a tree's call gives and the content does not hold: a row of
/// another table, a tree, a scene or a template. The message has the file, the row or line, the field or call and the
/// missing id. An id of 0 or less and an empty name mean "none" and are not looked for; nor is anything that the game
/// looks up only while it runs. docs/content.md lists what is checked.
void CheckReferences(const PackedContent& content);

}  // namespace darbi
