#pragma once

#include <memory>
#include <vector>

#include "projectiles/bullets/base_bullet.h"

namespace darbi {

class LineRenderer;
class WindWall;

/// Bounces towards where its target stood and starts an emitter at each landing. It hits nobody itself.
class BallBullet : public BaseBullet {
 public:
  /// Whatever its row says.
  static constexpr float kSeconds = 20;

  /// `param` is [bounces, speed, height, speed factor a bounce, height factor a bounce]. Raises without a target.
  void InitBallData(int bulletId, std::span<const float> param, Battler& sender, Handle<Battler> target, Vec3 startPos,
                    EmitterCtrl& emitter);
  /// The landings that are still to start an emitter.
  std::span<const int> LandingEmittersToCome() const;

 private:
  void Step() override;
  void Aim();
  void BeginBounce();
  float Fly();
  void Land();
  /// A ball on top of its target, or one without speed, has no time in the air.
  bool LandsAtOnce() const { return _time == 0; }

  int _bounceNum = 0;
  int _bounceIndex = 0;
  float _initHeight = 0, _diffX = 0, _diffY = 0;
  /// The seconds that every bounce takes, and those gone of this one.
  float _time = 0, _curTime = 0;
  float _curHeight = 0, _speedY = 0, _accY = 0;
  float _initY = 0, _initSpd = 0;
  Vec3 _groundPoint;
};

/// One of several that circle an emitter at even distances, to hurt or as wind walls.
class RingBullet : public BaseBullet {
 public:
  /// `param` is [one ring a sender, ring id, radius, members, degrees a second, 1 to hurt, wall size x, y, z, the
  /// wall's hit effect, the wall's turn, final radius, radius change a second].
  void InitRingData(int bulletId, std::span<const float> param, Battler& sender, EmitterCtrl& emitter);

 private:
  /// Members with equal keys form one ring.
  struct RingKey {
    /// The sender, or one use of an emitter.
    TrackingId owner;
    int use = 0;
    int ringType = 0;

    friend bool operator==(const RingKey&, const RingKey&) = default;
  };

  void Step() override;
  void Detach() override;
  void AfterEnd() override { ResetBullets(); }

  void StoreBullet();
  void DeleteBullet();
  /// Spreads the members of its ring evenly.
  void ResetBullets();
  /// Turns it to its emitter, and answers its place on the ring.
  Vec3 MovePos();

  RingKey _ring;
  /// Degrees round the ring.
  float _curStep = 0;
  float _radiu = 0, _endRaiu = -1, _radiuSpd = 0;
  float _diffAngle = 0;
  Handle<WindWall> _windWall;
};

/// A beam between two units, which hits the second.
class LinkBullet : public BaseBullet {
 public:
  void InitLinkData(int bulletId, Battler& sender, Battler& target, EmitterCtrl& emitter);

 private:
  void Step() override;
  void Detach() override;

  Handle<LineRenderer> _lineRenderer;
};

/// A tether from an emitter to a unit. When it ends it deals a last blow, and the emitter looks for a replacement.
class ConnectBullet : public BaseBullet {
 public:
  /// The live tethers of one shot. The emitter adds them, and each takes itself out.
  using List = std::vector<Handle<ConnectBullet>>;

  /// `param` is [reach, the last blow's count row, 2 numbers of the emitter's, the target's bind point, seconds
  /// between distance checks, 1 to hurt along the line].
  void InitConnectData(int bulletId, Battler& sender, Battler& target, EmitterCtrl& emitter,
                       std::span<const float> param, std::shared_ptr<List> connectBullets);

 private:
  void Step() override;
  void BeforeEnd() override;
  void Detach() override;
  void AfterEnd() override;
  /// Uses up its hits when the target is dead or out of reach.
  void CheckBullet();

  std::vector<Handle<LineRenderer>> _lineRenderers;
  std::shared_ptr<List> _connectBullets;
  Handle<SceneObject> _hangTr;
  int _endCountId = 0;
  float _checkTime = 0;
  float _lastCheck = 0;
};

}  // namespace darbi
