#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/bundles/asset.h"

namespace darbi {

/// A sound.
class AudioClip {
 public:
  std::string Name;
  /// In seconds.
  float Length = 0;
  /// The WAV file, for a host to play; empty for a silent clip.
  Bytes Wave;
};

/// An uncompressed WAV file, or JSON with the "Length" of a silent clip.
template <>
struct AssetType<AudioClip> {
  static constexpr std::string_view kKind = "clip";
  static std::shared_ptr<AudioClip> Decode(const std::string& name, std::string_view bytes);
};

}  // namespace darbi
