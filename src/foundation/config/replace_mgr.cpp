/*
 * Holds a map from old ids to new ones for a single kind. The other methods reach it through
 * GetReplaceTab, and a null from there makes a write do nothing and a read return the id it was
 * given.
 */
#include "foundation/config/replace_mgr.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/json/json.h"

namespace darbi {

ReplaceMgr& ReplaceMgr::Instance() { return Global<ReplaceMgr>(); }

OrderedMap<int, int>* ReplaceMgr::GetReplaceTab(int kind) {
  return kind == ReplaceTypeDropRandom ? &_dropRandomReplace : nullptr;
}

// Takes one step and follows no chain: with 1 to 2 and 2 to 3 set, 1 gives 2.
int ReplaceMgr::GetReplaceData(int kind, int oldId) {
  const auto* table = GetReplaceTab(kind);
  return table ? table->GetOr(oldId, oldId) : oldId;
}

void ReplaceMgr::SetReplaceData(int kind, int oldId, int newId) {
  auto* table = GetReplaceTab(kind);
  if (!table) return;
  if (newId == 0) {
    table->Remove(oldId);
  } else {
    table->Set(oldId, newId);
  }
}

void ReplaceMgr::SetReplaceData(int kind, std::string_view json) {
  if (!GetReplaceTab(kind)) return;
  try {
    // The text is parsed in full before the first entry is set. Entries merge into those already
    // there.
    for (const auto& [oldId, newId] : FromJsonText<OrderedMap<int, int>>(json, kStrictJson)) {
      SetReplaceData(kind, oldId, newId);
    }
  } catch (const Error& error) {
    Log::Error("The replacements cannot be read: {}", error.what());
  }
}

void ReplaceMgr::ClearReplaceData(int kind) {
  if (auto* table = GetReplaceTab(kind)) table->Clear();
}

}  // namespace darbi
