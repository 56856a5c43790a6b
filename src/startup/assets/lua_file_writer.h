#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/files.h"

namespace darbi {

/// Puts together the packed script file that `LuaLoader` reads. The same scripts give the same bytes, in whatever
/// order they were added.
class LuaFileWriter {
 public:
  /// The script is filed under the last part of `path`, without extension. Raises, naming the path, when another has
  /// that name, or the name is not 1 to 256 ASCII characters without a dot. It does not look at the text.
  void Add(std::string_view path, Bytes text);
  /// Raises when there are no scripts, or more than the format holds.
  Bytes Pack() const;

 private:
  struct Script {
    std::string path;
    Bytes text;
  };

  std::map<std::string, Script> _scripts;
};

}  // namespace darbi
