#pragma once

#include <cmath>
#include <string_view>

#include "combat/attributes/attribute_enum.h"

namespace darbi {
class Battler;
}

/// Reads, writes and changes a unit's numbers by id, with each one's limits and side effects. An id that no unit holds
/// logs an error, reads as 0 and stores nothing.
namespace darbi::AttributeUtil {

double GetAttribute(const Battler& battler, AttributeEnum attType);
/// The sum over the living heroes of the unit's group.
double GetAttributeByHeros(const Battler& battler, AttributeEnum attType);

/// The last two matter for hit points only: `changeVal` is the change that led to `val`, and with `isBreakShield` a
/// loss goes past the shields. Writing a shield id adds to the shields.
void SetAttribute(Battler& battler, AttributeEnum attType, double val, double changeVal = 0,
                  bool isBreakShield = false);

/// Adds `val`, and answers the change that took effect. A multiplying attribute is instead multiplied by a positive
/// `val` and divided by the magnitude of a negative one, and the answer is a ratio.
double ChangeAttribute(Battler& battler, AttributeEnum attType, double val, bool isBreakShield = false);

inline float GetHeroInitAttribute(float initValue, float radio) { return initValue * radio; }

/// The factors that grow with a bonus, and the one that shrinks with it.
constexpr bool IsMultAttr(AttributeEnum attType) {
  return attType == AttributeEnum::MOVESPD_PCT || attType == AttributeEnum::EXTRAHURT;
}
constexpr bool IsSubMultAttr(AttributeEnum attType) { return attType == AttributeEnum::SUBHURT; }

/// What counts as zero for attributes, chances and divisors. The bound is a float on purpose.
inline bool IsDoubleZero(double v) { return std::abs(v) <= 1e-10f; }

/// The error line for an attribute that is not there, by name or by number.
void LogMissingAttribute(std::string_view attribute);

}  // namespace darbi::AttributeUtil
