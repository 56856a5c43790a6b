#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/placed_list.h"
#include "engine/base/reusable.h"
#include "engine/scene/component.h"

namespace darbi {

class BallBullet;
class BaseBullet;
class ConnectBullet;
class LinkBullet;
class RingBullet;
class WindWall;

/// Owns the fight's bullets: it pools them, steps the live ones every frame and hands them to the hit check every
/// physics step. It goes with the scene.
class BulletMgr : public Component {
 public:
  using BulletList = std::vector<Handle<BaseBullet>>;

  static BulletMgr& Instance();

  BulletMgr();
  ~BulletMgr() override;

  /// Each begins the life of a bullet, on which the caller then runs exactly one set-up.
  BaseBullet& CreateBullet();
  LinkBullet& CreateLinkBullet();
  BallBullet& CreateBallBullet();
  RingBullet& CreateRingBullet();
  ConnectBullet& CreateConnectBullet();

  /// The oldest first.
  const BulletList& LiveBullets() const { return _live.Items(); }
  /// How many bullets the pools own, flying or idle: a pool makes one when it has none to hand out, in memory that
  /// grows by whole slabs (`ThreadBlockGrowth`).
  size_t MadeCount() const { return _owned.size(); }

  Event<const BulletList&> checkHurtFunc;
  /// While it is on, bullets fly but the hit check is not called.
  void SetStopCheckHurt(bool stop) { _stopCheckHurt = stop; }

  /// Deals with the other side's bullets that touch the wall.
  void CheckWindWall(WindWall& wall);

  /// These make bullets vanish at their next step, without end actions.
  void CleanBullet(BaseBullet& bullet);
  void CleanAllBullet();
  /// Those whose sender is dead or gone.
  void CleanUnUseBullet();
  /// The fight's reset: every bullet is back in its pool at once.
  void Clear();
  /// A monster that a live bullet or emitter is still to call, however many bullets and emitters lie between: what
  /// brings it, and the game time by which it comes at the latest.
  struct MonsterCall {
    std::string what;
    double at;
  };
  /// Every live bullet whose end, hits or delayed emitters, and every live emitter whose later shots, will still call
  /// a monster; the quickest way of each. One that can no longer call, as a bullet blocked before its end or an
  /// emitter with no shots left, has none.
  std::vector<MonsterCall> MonsterCallsToCome() const;

 private:
  friend class BaseBullet;
  friend class RingBullet;

  enum Pool : size_t { kBasePool, kLinkPool, kBallPool, kRingPool, kConnectPool, kPoolCount };

  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

  template <class Bullet>
  Bullet& Create(Pool pool);
  BaseBullet& Own(std::unique_ptr<BaseBullet> bullet);
  /// The bullet joins the stepped ones when the present or next pass is over, for as long as this life of it lasts.
  void AddUpdateFunc(BaseBullet& bullet);
  /// Takes an ended bullet off the live list and into its pool.
  void DestroyBullet(BaseBullet& bullet);

  std::vector<std::unique_ptr<BaseBullet>> _owned;
  std::array<std::vector<BaseBullet*>, kPoolCount> _pools;
  /// Where a bullet stands among the live ones.
  struct LivePlace {
    static size_t& Of(BaseBullet& bullet);
  };
  /// In the order of their lives' beginnings, which the hit checks follow. About one in sixty ends in each frame, most
  /// of them among the oldest.
  PlacedList<BaseBullet, LivePlace> _live;
  std::vector<OneLife<BaseBullet>> _stepped;
  std::vector<OneLife<BaseBullet>> _launched;
  /// The members of all rings, in their order of entry.
  std::vector<RingBullet*> _ringMembers;
  bool _stopCheckHurt = false;
};

}  // namespace darbi
