/*
 * Makes images from a fill colour, from PNG or JPEG bytes or from a small JSON description, and
 * writes them out as PNG. Whatever the source, pixels are stored as four bytes each without
 * padding between rows, so the byte count follows from width and height alone. The same size limit
 * guards construction, decoding and encoding.
 */
#include "engine/media/render/texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/json/json.h"

namespace darbi {
namespace {

struct PlainImage {
  DARBI_RECORD(PlainImage);
  DARBI_FIELD_INIT(int, Width) = 1;
  DARBI_FIELD_INIT(int, Height) = 1;
  DARBI_FIELD_NAMED("Color", fill, Color) = Math::kWhite;
};

// With both sides at 8192 the pixels take 268435456 bytes, which still fits an int.
bool IsAllowedSize(int width, int height) {
  return width >= 1 && height >= 1 && width <= Texture::kMaxSide && height <= Texture::kMaxSide;
}

// The cast comes first so that the whole product is computed as size_t.
size_t ByteCount(int width, int height) { return static_cast<size_t>(width) * height * Texture::kBytesPerPixel; }

}  // namespace

Texture::Texture(int width, int height, Color fill) : Width(width), Height(height) {
  if (!IsAllowedSize(width, height)) Fail("an image cannot be {} by {} pixels", width, height);
  // Channels outside 0 to 1 are clamped before scaling: 0.2 becomes 51, and 1.5 becomes 255.
  const auto byte = [](float channel) { return static_cast<char>(Math::RoundToInt(Math::Clamp01(channel) * 255)); };
  const char pixel[kBytesPerPixel] = {byte(fill.r), byte(fill.g), byte(fill.b), byte(fill.a)};
  Pixels.resize(ByteCount(width, height));
  for (size_t i = 0; i < Pixels.size(); ++i) Pixels[i] = pixel[i % kBytesPerPixel];
}

std::shared_ptr<Texture> Texture::Decode(std::string_view bytes) {
  // The decoder knows more formats, some of them without a signature, so it would take junk for a picture.
  const bool isKnown = bytes.starts_with("\x89PNG") || bytes.starts_with("\xFF\xD8\xFF");
  // The decoder takes the length as an int, so longer input is refused rather than cut short by
  // the cast.
  if (!isKnown || !std::in_range<int>(bytes.size())) return nullptr;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());

  int width = 0, height = 0, channels = 0;
  // This reads only the image's header, so a picture that is too large is turned away before
  // memory is spent on its pixels.
  if (!stbi_info_from_memory(data, size, &width, &height, &channels) || !IsAllowedSize(width, height)) return nullptr;
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(data, size, &width, &height, &channels, kBytesPerPixel), stbi_image_free);
  if (!pixels) return nullptr;

  auto image = std::make_shared<Texture>();
  image->Width = width;
  image->Height = height;
  image->Pixels.assign(reinterpret_cast<const char*>(pixels.get()), ByteCount(width, height));
  return image;
}

Bytes Texture::EncodePng() const {
  Bytes file;
  const auto append = [](void* out, void* data, int size) {
    static_cast<Bytes*>(out)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  // The encoder trusts the given dimensions, so a pixel store of another size would be read past
  // its end. An image with empty `Pixels` fails here too.
  if (!IsAllowedSize(Width, Height) || Pixels.size() != ByteCount(Width, Height) ||
      !stbi_write_png_to_func(append, &file, Width, Height, kBytesPerPixel, Pixels.data(), 0)) {
    Fail("the image \"{}\" cannot be encoded", Name);
  }
  return file;
}

std::shared_ptr<Texture> AssetType<Texture>::Decode(const std::string& name, std::string_view bytes) {
  std::shared_ptr<Texture> image = Texture::Decode(bytes);
  if (!image) {
    // Bytes that are no picture are read as JSON only if they begin with a brace after trimming,
    // so other files get this message instead of a JSON error.
    if (!Text::Trim(bytes).starts_with('{')) Fail("this is not a PNG or JPEG file");
    const auto plain = FromJsonText<PlainImage>(bytes, kStrictJson);
    image = std::make_shared<Texture>(plain.Width, plain.Height, plain.fill);
  }
  image->Name = name;
  return image;
}

}  // namespace darbi
