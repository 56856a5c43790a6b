#include "combat/rules/nesting.h"

#include "engine/base/global.h"
#include "engine/base/log.h"

namespace darbi {
namespace {

constexpr int kDeepestNesting = 200;
/// The limit for the rest of a chain that has run away. With the full one, a chain that branches at every step would
/// never finish; with none, the hit that started it could not answer a death.
constexpr int kDeepestAfterRunaway = 4;

struct Nesting {
  int depth = 0;
  bool hasRunAway = false;
  const HitUnderWay* innermostHit = nullptr;
};

}  // namespace

NestingGuard::NestingGuard() {
  Nesting& nesting = Global<Nesting>();
  _isAllowed = nesting.depth < (nesting.hasRunAway ? kDeepestAfterRunaway : kDeepestNesting);
  if (!_isAllowed && !std::exchange(nesting.hasRunAway, true)) {
    Log::Error("Buffs, hits and heals set each other off more than {} deep; the chain is cut", kDeepestNesting);
  }
  ++nesting.depth;
}

NestingGuard::~NestingGuard() {
  Nesting& nesting = Global<Nesting>();
  if (--nesting.depth == 0) nesting.hasRunAway = false;
}

HitUnderWay::HitUnderWay(const Battler& defender)
    : _defender(&defender), _outer(std::exchange(Global<Nesting>().innermostHit, this)) {}

HitUnderWay::~HitUnderWay() { Global<Nesting>().innermostHit = _outer; }

bool HitUnderWay::IsOn(const Battler& battler) {
  for (const HitUnderWay* hit = Global<Nesting>().innermostHit; hit; hit = hit->_outer) {
    if (hit->_defender == &battler) return true;
  }
  return false;
}

}  // namespace darbi
