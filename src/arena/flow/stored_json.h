#pragma once

#include "engine/base/log.h"
#include "engine/json/json.h"

namespace darbi {

/// Reads the text that the device keeps under `key`. No text is an empty table; so is a damaged one, after an error
/// line, since it would otherwise block every later fight.
template <class Table>
Table ReadStoredJson(std::string_view key, std::string_view text) {
  if (text.empty()) return {};
  try {
    return FromJsonText<Table>(text);
  } catch (const Error& error) {
    Log::Error("The stored \"{}\" is damaged and is ignored: {}", key, error.what());
    return {};
  }
}

}  // namespace darbi
