#pragma once

#include <cstdint>

/// What the reader and the writer of binary XML agree on. A package is: magic, mask word, string table, directory,
/// documents. An attribute is one word, with the key's string index in its high half and the value's in its low half.
namespace darbi::BinXmlFormat {

inline constexpr int32_t kMagic = 0x7BAC0212;
inline constexpr int16_t kDocumentMarker = 0x7F12;
inline constexpr int16_t kStringTableMarker = 0x7F13;
inline constexpr int16_t kNodeMarker = 0x7F15;

/// Far beyond any real tree; it keeps a damaged file from overflowing the stack.
inline constexpr int kDeepestNesting = 256;

}  // namespace darbi::BinXmlFormat
