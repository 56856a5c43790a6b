#pragma once

#include <array>
#include <cstdint>

namespace darbi {

/// Random entries that numbers are XORed with, so that their plain bits are found neither in memory nor in a file.
class XMask {
 public:
  /// The entry count of the shared table.
  static constexpr int MaskCount1 = 64;

  /// The table behind every protected number. It is drawn once and outlives the engine, as those numbers may.
  static const XMask& Instance() {
    static const XMask shared(MaskCount1);
    return shared;
  }

  /// Draws that many entries, at most 255.
  explicit XMask(int count);

  /// Draws the index of an entry.
  uint8_t NewMask() const;
  uint8_t MaskCount() const { return _count; }

  /// Each raises when the index is not below the entry count.
  int32_t MaskInt(uint8_t index) const { return _maskInt[Checked(index)]; }
  int64_t MaskLong(uint8_t index) const { return _maskLong[Checked(index)]; }
  void SetMask(uint8_t index, int32_t intEntry, int64_t longEntry);

  /// Masks plain bits, or unmasks masked ones, with the entry of their width.
  int32_t Apply(uint8_t index, int32_t bits) const { return bits ^ MaskInt(index); }
  int64_t Apply(uint8_t index, int64_t bits) const { return bits ^ MaskLong(index); }

 private:
  static constexpr int kCapacity = 255;

  uint8_t Checked(uint8_t index) const {
    if (index >= _count) [[unlikely]] {
      FailIndex(index);
    }
    return index;
  }
  [[noreturn]] void FailIndex(uint8_t index) const;

  std::array<int32_t, kCapacity> _maskInt{};
  std::array<int64_t, kCapacity> _maskLong{};
  uint8_t _count;
};

}  // namespace darbi
