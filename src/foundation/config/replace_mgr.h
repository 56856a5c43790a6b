#pragma once

#include <string_view>

#include "engine/base/containers.h"

namespace darbi {

/// Redirects lookups of one id to another. Drop groups are the only kind; any other kind is ignored.
class ReplaceMgr {
 public:
  static constexpr int ReplaceTypeDropRandom = 0;

  static ReplaceMgr& Instance();

  /// The id to read in place of that one, which is itself unless a replacement is set.
  int GetReplaceData(int kind, int oldId);
  /// The live map from old ids to new ones; null for a kind that has none.
  OrderedMap<int, int>* GetReplaceTab(int kind);

  /// A new id of 0 removes the replacement.
  void SetReplaceData(int kind, int oldId, int newId);
  /// The same for each member of an object like {"3001": 3005}. Any other text is logged and changes nothing.
  void SetReplaceData(int kind, std::string_view json);
  void ClearReplaceData(int kind);

 private:
  OrderedMap<int, int> _dropRandomReplace;
};

}  // namespace darbi
