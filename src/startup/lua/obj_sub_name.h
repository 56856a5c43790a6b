#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace darbi {

/// One step of a path through the tree of widgets.
struct ObjSubName {
  /// `ObjSubNameCurrent` is never produced: "./" makes no step.
  enum Kind { ObjSubNameRoot, ObjSubNameCurrent, ObjSubNameParent, ObjSubNameChild, ObjSubNameIndexChild };

  std::string ToString() const;

  Kind Type = ObjSubNameRoot;
  std::string ChildName;
  int ChildIndex = 0;
};

namespace ObjSubNameParser {

/// Cuts a path such as "/Main/title" or "../list[2]/title" into steps. A malformed one is logged and gives none.
std::optional<std::vector<ObjSubName>> Parse(std::string_view name);

}  // namespace ObjSubNameParser
}  // namespace darbi
