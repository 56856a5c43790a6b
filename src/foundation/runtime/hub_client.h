#pragma once

#include "engine/base/handle.h"

namespace darbi {

class UnionMonoMgr;

/// The base of a plain object that is on the per-frame hub only while it has work.
class HubClient : public Tracked {
 public:
  bool IsOnHub() const { return static_cast<bool>(_hub); }

 protected:
  /// Neither does anything the second time.
  void JoinHub();
  void LeaveHub();

  virtual void OnUpdate() = 0;

 private:
  Handle<UnionMonoMgr> _hub;
};

}  // namespace darbi
