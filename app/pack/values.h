#pragma once

#include "app/pack/package_builder.h"

namespace darbi {

/// Raises for the first value of a table's row that its field can never hold: a count below 0, a kind of unit or of
/// chapter that the game has not, a list shorter than what it stands for. The message has the file, the row, the field
/// and why. A value that the field may hold passes, even where it does nothing (an empty list of kinds to pick).
/// docs/content.md lists what is checked.
void CheckValues(const PackedContent& content);

}  // namespace darbi
