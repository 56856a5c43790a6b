#pragma once

#include <cstdint>

// A table file holds, in this order and little-endian:
//
//     the magic, the offset of the values and their size    32 bits each
//     the number of masks                                   a tagged byte
//     the masks                                             32 and 64 bits each, XORed with the build's two keys
//     the number of tables                                  16 bits
//     for each table: its record's descriptor, a 32-bit count, and a `DataDescribe` for each record
//     the values: each record's fields, in the descriptor's order
namespace darbi {

inline constexpr int32_t kTableFileMagic = 0x7B20436A;

/// Where one record lies among the values, just as the file stores it.
struct DataDescribe {
  int32_t Id;
  int32_t Offset;
  /// The reader does not look at it.
  int32_t Size;
};

}  // namespace darbi
