#pragma once

#include <string>

#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/json/json.h"

namespace darbi::ConfigDataMgr {

/// Reads the JSON file `path` + ".bytes". A failure is logged and raised again.
template <class T>
T LoadData(const std::string& path) {
  try {
    return FromJsonText<T>(Files::Read(path + ".bytes"));
  } catch (const Error& error) {
    Log::Error("Json解析错误 path = {},{}", path, error.what());
    throw;
  }
}

}  // namespace darbi::ConfigDataMgr
