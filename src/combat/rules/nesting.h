#pragma once

namespace darbi {

class Battler;

/// Buffs, hits and heals set each other off, and rows can make them do so for ever. Each of them opens one of these,
/// and gives up when it tests false:
///
///     const NestingGuard guard;
///     if (!guard) return false;
///
/// The first refusal of a chain logs an error.
class NestingGuard {
 public:
  NestingGuard();
  ~NestingGuard();
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

  explicit operator bool() const { return _isAllowed; }

 private:
  bool _isAllowed;
};

/// Held by a hit until it looks whether its defender has died. Meanwhile a buff that takes that unit's last hit points
/// leaves the death to the hit.
class HitUnderWay {
 public:
  explicit HitUnderWay(const Battler& defender);
  ~HitUnderWay();
  HitUnderWay(const HitUnderWay&) = delete;
  HitUnderWay& operator=(const HitUnderWay&) = delete;

  static bool IsOn(const Battler& battler);

 private:
  const Battler* _defender;
  /// The hit inside which this one runs.
  const HitUnderWay* _outer;
};

}  // namespace darbi
