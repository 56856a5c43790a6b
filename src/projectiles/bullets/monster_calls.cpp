// The monsters that live bullets and emitters are still to call, for the level that waits on them.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "engine/base/containers.h"
#include "engine/loop/time.h"
#include "engine/math/math.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/projectiles.h"
#include "projectiles/bullets/base_bullet.h"
#include "projectiles/bullets/bullet_mgr.h"
#include "projectiles/bullets/special_bullets.h"
#include "projectiles/emitters/emitter_ctrl.h"
#include "projectiles/emitters/emitter_mgr.h"
#include "units/battler.h"

namespace darbi {
namespace {

/// How a row comes to call a monster: the seconds it takes at the most, the monster, and the rows on the way.
struct Way {
  double seconds = 0;
  int monster = 0;
  std::string through;

  Way After(double more, std::string row) const {
    return {seconds + more, monster, through.empty() ? std::move(row) : fmt::format("{}, {}", row, through)};
  }
};

void KeepQuicker(std::optional<Way>& best, std::optional<Way> way) {
  if (way && (!best || way->seconds < best->seconds)) best = std::move(way);
}

/// The quickest ways of the rows that one sender's bullets and emitters lead to. Rows may name each other in a ring:
/// a row met again on the way being followed leads nowhere new.
class Ways {
 public:
  /// An emitter whose owner is dead ends at once when its row says so.
  explicit Ways(bool isSenderDead) : _isSenderDead(isSenderDead) {}

  /// What an emitter's pattern makes of a bullet row: a standing bullet arms its end only with end emitters, and a
  /// ball lives as long as every ball does and starts emitters where it lands.
  enum class Kind { Flying, Standing, Ball };

  std::optional<Way> OfBullet(int id, Kind kind) {
    return Follow({'b', id, kind}, [&]() -> std::optional<Way> {
      const ConfigRef<BulletConfig> row = ConfigDataMgr::GetConfigData<BulletConfig>(id);
      if (!row) return std::nullopt;
      const double life = kind == Kind::Ball ? BallBullet::kSeconds : row->timeLen;
      std::optional<Way> best;
      // Its delayed and hit emitters start whatever it does at its end.
      if (kind != Kind::Standing || !row->associatedBullet_1.empty()) {
        if (!row->CallMonster.empty()) best = Way{life, row->CallMonster.front(), ""};
        for (const int emitter : row->associatedBullet_1) KeepQuicker(best, Through(emitter, life));
      }
      // A ball's age is counted from its row's life, not its own.
      Delayed(*row, 0, row->timeLen - life, life, best);
      // A hit or a landing comes before the end, if at all.
      const auto hits = static_cast<size_t>(std::max(row->maxNumber, 0));
      for (size_t k = 0; k < std::min(hits, row->HitCreateEmitter.size()); ++k) {
        KeepQuicker(best, Through(row->HitCreateEmitter[k], life));
      }
      for (const int emitter : kind == Kind::Ball ? row->dynaAssociatedBullet : std::vector<int>()) {
        KeepQuicker(best, Through(emitter, life));
      }
      return best;
    });
  }

  /// From the start of an emitter of that row.
  std::optional<Way> OfEmitter(int id) {
    return Follow({'e', id, Kind::Flying}, [&]() -> std::optional<Way> {
      const ConfigRef<EmitterConfig> row = ConfigDataMgr::GetConfigData<EmitterConfig>(id);
      if (!row || row->BulletID == 0 || row->shottimes <= 0 || row->tpye < 1 || row->tpye > 7) return std::nullopt;
      const std::vector<int>& ends = row->endCondition;
      if (_isSenderDead && Contains(ends, EmitterCtrl::EndByOwnerDeath)) return std::nullopt;
      if (Contains(ends, EmitterCtrl::EndByTime) && row->timeLen < row->starttime) return std::nullopt;
      return OfShot(*row, row->starttime);
    });
  }

  /// From a shot of that row whose bullets leave in so many seconds.
  std::optional<Way> OfShot(const EmitterConfig& row, double seconds) {
    using Type = EmitterCtrl::EmitterType;
    const auto type = static_cast<Type>(row.tpye);
    const Kind kind = type == Type::FixedPostion ? Kind::Standing
                      : type == Type::BallBullet ? Kind::Ball
                                                 : Kind::Flying;
    const std::optional<Way> way = OfBullet(row.BulletID, kind);
    if (!way) return std::nullopt;
    return way->After(seconds, fmt::format("bullet {}", row.BulletID));
  }

  /// The delayed emitters from that entry on, of a bullet of that age with so many seconds to live. They start in
  /// their order, each once the one before has: one whose time comes only after the end holds back those after it.
  void Delayed(const BulletConfig& row, size_t from, double age, double life, std::optional<Way>& best) {
    double startsIn = 0;
    for (size_t i = from; i < row.associatedBullet.size(); ++i) {
      const std::vector<float>& entry = row.associatedBullet[i];
      if (entry.size() < 2) return;
      startsIn = std::max<double>(startsIn, entry[1] - age);
      if (startsIn > life) return;
      KeepQuicker(best, Through(Truncate(entry[0]), startsIn));
    }
  }

  std::optional<Way> Through(int emitter, double seconds) {
    const std::optional<Way> way = OfEmitter(emitter);
    if (!way) return std::nullopt;
    return way->After(seconds, fmt::format("emitter {}", emitter));
  }

 private:
  using Key = std::tuple<char, int, Kind>;

  /// Only a way found without meeting a row still being followed is kept for the next time the row comes up, as the
  /// rows cut off might have led elsewhere from there.
  template <class Find>
  std::optional<Way> Follow(const Key& key, const Find& find) {
    if (const auto known = _known.find(key); known != _known.end()) return known->second;
    if (!_open.insert(key).second) {
      _isCut = true;
      return std::nullopt;
    }
    const bool wasCut = std::exchange(_isCut, false);
    std::optional<Way> way = find();
    _open.erase(key);
    if (!_isCut) _known.emplace(key, way);
    _isCut = _isCut || wasCut;
    return way;
  }

  bool _isSenderDead;
  std::set<Key> _open;
  std::map<Key, std::optional<Way>> _known;
  bool _isCut = false;
};

/// A life that is no number never runs out, so what comes at its end never comes.
double At(double now, double seconds) {
  return std::isnan(seconds) ? std::numeric_limits<double>::infinity() : now + seconds;
}

std::string Called(const Way& way) {
  return fmt::format("call of monster {}{}", way.monster, way.through.empty() ? "" : " through " + way.through);
}

}  // namespace

std::vector<BulletMgr::MonsterCall> BulletMgr::MonsterCallsToCome() const {
  std::vector<MonsterCall> calls;
  const double now = Time::PreciseNow();
  // The ways of rows depend on the rows alone and on whether the sender is dead, so that bullets and emitters of the
  // same rows share them.
  Ways ofTheLiving(false), ofTheDead(true);
  const auto waysOf = [&](const Handle<Battler>& sender) -> Ways& {
    return sender && sender->IsDead() ? ofTheDead : ofTheLiving;
  };
  for (const Handle<BaseBullet>& bullet : _live.Items()) {
    if (!bullet || !bullet->CanEnd() || bullet->IsBlock || !bullet->Config) continue;
    const BulletConfig& row = *bullet->Config;
    // Emitters start only while the sender is there.
    const bool hasSender = static_cast<bool>(bullet->battler);
    Ways& ways = waysOf(bullet->battler);
    const double end = std::max<double>(bullet->TimeLen, 0);
    std::optional<Way> best;
    if (bullet->destroyBulletFunc) {
      if (!row.CallMonster.empty()) best = Way{end, row.CallMonster.front(), ""};
      for (const int emitter : row.associatedBullet_1) {
        if (hasSender) KeepQuicker(best, ways.Through(emitter, end));
      }
    }
    if (hasSender) ways.Delayed(row, bullet->_delayCreateEmitIndex, bullet->Age(), end, best);
    const auto hits = static_cast<size_t>(std::max(row.maxNumber - bullet->MaxNum, 0));
    for (size_t k = hits; hasSender && bullet->MaxNum > 0 && k < row.HitCreateEmitter.size(); ++k) {
      KeepQuicker(best, ways.Through(row.HitCreateEmitter[k], end));
    }
    if (const Handle<BallBullet> ball = bullet.As<BallBullet>(); ball && hasSender) {
      for (const int emitter : ball->LandingEmittersToCome()) KeepQuicker(best, ways.Through(emitter, end));
    }
    if (best) calls.push_back({fmt::format("bullet {}'s {}", row.ID, Called(*best)), At(now, best->seconds)});
  }
  for (const Handle<EmitterCtrl>& emitter : EmitterMgr::Instance().LiveEmitters()) {
    const std::optional<double> at = emitter ? emitter->NextBulletsAt() : std::nullopt;
    if (!at) continue;
    const EmitterConfig& row = *emitter->Row();
    if (const std::optional<Way> way = waysOf(emitter->Battler()).OfShot(row, *at - now)) {
      calls.push_back({fmt::format("emitter {}'s {}", row.ID, Called(*way)), At(now, way->seconds)});
    }
  }
  return calls;
}

}  // namespace darbi
