#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/bundles/asset.h"
#include "engine/math/math.h"

namespace darbi {

/// A picture: a texture, a capture of the screen, or a step of an image effect.
class Texture {
 public:
  /// No side may be longer, in pixels.
  static constexpr int kMaxSide = 8192;
  static constexpr int kBytesPerPixel = 4;

  Texture() = default;
  /// Of one colour. Raises for a side that is not between 1 and `kMaxSide`.
  Texture(int width, int height, Color fill = Math::kBlack);

  /// Reads a PNG or JPEG file's bytes; none when they are no such image.
  static std::shared_ptr<Texture> Decode(std::string_view bytes);
  Bytes EncodePng() const;

  std::string Name;
  int Width = 0;
  int Height = 0;
  /// Red, green, blue and alpha, row by row from the top. Empty in the steps of an image effect.
  Bytes Pixels;
  /// Whether it is sampled with bilinear filtering.
  bool IsSmooth = true;
};

/// A PNG or JPEG file, or JSON with the "Width", "Height" and "Color" of a plain picture.
template <>
struct AssetType<Texture> {
  static constexpr std::string_view kKind = "image";
  static std::shared_ptr<Texture> Decode(const std::string& name, std::string_view bytes);
};

}  // namespace darbi
