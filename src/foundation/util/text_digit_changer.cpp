/*
 * Shortens a number for display, cutting the fraction off small values and dividing larger ones by
 * 1000 until a unit fits.
 */
#include "foundation/util/text_digit_changer.h"

#include "engine/base/numeric.h"
#include "engine/base/text.h"

namespace darbi {
namespace {
constexpr double kLargestPlain = 99999;
constexpr const char* kUnits[] = {"K", "M", "B", "T", "KT", "MT", "BT"};
}  // namespace

std::string TextDigitChanger::Double2String(double number) {
  if (!(number > kLargestPlain)) return std::to_string(Truncate<int64_t>(number));
  size_t unit = 0;
  // 1500000 becomes 1500, then 1.5 with "M".
  for (number /= 1000; number > 1000 && unit + 1 < std::size(kUnits); ++unit) number /= 1000;
  return Text::Fixed(number, 2) + kUnits[unit];
}

}  // namespace darbi
