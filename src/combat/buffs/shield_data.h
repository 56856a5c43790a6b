#pragma once

#include <memory>
#include <vector>

#include "engine/base/reusable.h"
#include "foundation/numbers/protected_number.h"

namespace darbi {

class Buff;

/// One shield layer of a unit: what one buff instance, or another source, lets it absorb.
class ShieldData final : public Tracked, public Reusable {
 public:
  explicit ShieldData(Handle<Buff> buff = nullptr) { Init(buff); }

  /// The instance that opened it; both -1 when no buff did.
  int BuffId = -1;
  int BuffSeq = -1;
  /// What it was given, before the unit's shield bonus.
  XDouble InitShieldValue;
  /// What it can still absorb, and what it has absorbed.
  XDouble CurrentShieldValue;
  XDouble TotalCostShieldValue;

  void Init(Handle<Buff> buff);
  /// Tops it up.
  void ChangeShieldValue(double shieldValue, double shieldUp);
  /// Its capacity follows the bonus; what it has absorbed stays spent.
  void ChangeShieldUp(double shieldUp);
  /// Absorbs what it can, and answers the damage that is left.
  double DecShieldValue(double value);
  bool IsShieldNone() const;
  bool IsBuffShield(int buffId, int seqNo) const { return BuffId == buffId && BuffSeq == seqNo; }
  bool IsBuffShield() const { return BuffId >= 0; }
};

/// Owns all shield layers, and keeps some free ones for reuse.
class ShieldDataMgr {
 public:
  static ShieldDataMgr& Instance();

  ShieldData& Alloc(Handle<Buff> buff);
  /// The layer may be gone when this returns.
  void Free(ShieldData& shieldData);
  /// Drops the free layers.
  void Clear() { _shieldData.clear(); }
  size_t FreeCount() const { return _shieldData.size(); }

 private:
  std::vector<std::unique_ptr<ShieldData>> _shieldData;
  std::vector<std::unique_ptr<ShieldData>> _inUse;
};

}  // namespace darbi
