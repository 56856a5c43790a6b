#pragma once

#include <filesystem>

#include "engine/base/handle.h"

namespace darbi {

/// Writes the running engine's frame as a PNG file, once that much unscaled time has passed.
class Screenshot : public Tracked {
 public:
  Screenshot(std::filesystem::path file, float atSeconds);

  bool IsTaken() const { return _isTaken; }

 private:
  void OnFrameEnd();

  std::filesystem::path _file;
  float _atSeconds;
  bool _isTaken = false;
};

}  // namespace darbi
