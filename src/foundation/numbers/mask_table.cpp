/*
 * Fills the mask entries with random draws and checks indexes against the entry count.
 */
#include "foundation/numbers/mask_table.h"

#include <limits>

#include "engine/base/error.h"
#include "engine/math/random.h"

namespace darbi {
namespace {

/// High enough that no masked number looks like a small one.
constexpr int kLowestDraw = 1 << 24;

int32_t DrawBits() { return Random::MaskRange(kLowestDraw, std::numeric_limits<int32_t>::max()); }

}  // namespace

// The cast could cut the count short, 256 becoming 0, but the check on the full int then raises.
XMask::XMask(int count) : _count(static_cast<uint8_t>(count)) {
  if (count < 0 || count > kCapacity) Fail("a mask table cannot have {} entries", count);
  for (int i = 0; i < count; ++i) {
    _maskInt[i] = DrawBits();
    const int64_t upper = DrawBits();
    // The low draw is positive, so widening it sets no upper bits and leaves the upper half
    // intact.
    _maskLong[i] = upper << 32 | DrawBits();
  }
}

uint8_t XMask::NewMask() const { return static_cast<uint8_t>(Random::MaskRange(0, _count)); }

void XMask::SetMask(uint8_t index, int32_t intEntry, int64_t longEntry) {
  // Checked raises before either entry is written, so the pair changes together or not at all.
  _maskInt[Checked(index)] = intEntry;
  _maskLong[index] = longEntry;
}

void XMask::FailIndex(uint8_t index) const { detail::FailIndex("the mask table", index, _count); }

}  // namespace darbi
