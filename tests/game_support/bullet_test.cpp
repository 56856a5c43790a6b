/*
 * Sets up bullet tests on top of the small fight: the constructor installs rows for effects,
 * emitters, hits and a plain bullet before a test's own body runs. Launch and Stand both take a
 * bullet from the manager, start an emitter for it to belong to, and initialise it for flight or
 * for a fixed place. Each such call therefore also adds an emitter to the live ones, which
 * EmitterPlaces can leave out by position.
 */
#include "tests/game_support/bullet_test.h"

#include "foundation/config/records/effects.h"
#include "projectiles/effects/effect.h"
#include "projectiles/effects/effect_mgr.h"

namespace darbi::test {

BulletTest::BulletTest() {
  AddTemplate("Beam", R"({"name": "Beam", "children": [{"name": "Line", "components": [{"class": "LineRenderer"}]}]})");
  SetRows("EffectConfig", R"([{"ID": 900, "Effect": "Beam", "EffectTime": 0}, {"ID": 901, "EffectTime": 0},
                              {"ID": 902, "EffectTime": 0}, {"ID": 903, "EffectTime": 0}])");
  // Makes the rows 50 to 53. The doubled braces are fmt's way to write a single one.
  for (int id = kEmitter; id <= kEmitter + 3; ++id) {
    SetRows("EmitterConfig",
            fmt::format(R"([{{"ID": {}, "effectID": 141, "born": [3, 1, 0, 0, 0], "direction": 2}}])", id));
  }
  SetRows("CountConfig", R"([{"ID": 70, "Damage": {"0": [4, 100, 0, 0, 0]}}])");
  SetBullet("{}");
}

// Each call applies its fields over these defaults, but SetRows then merges the result into the
// stored row. A field that the defaults do not name, such as "ThroughWall", thus stays from an
// earlier call until it is set again.
void BulletTest::SetBullet(std::string_view jsonFields, int id) {
  Json row = Json::Parse(R"({"effectID": 900, "timeLen": 10, "maxNumber": 100, "atkInterval": [0.02, 0], "countID": 70,
                             "shapeParam": [1], "aimType": [1], "atkUnitsMax": 100, "atkTimesMax": 100})");
  const Json fields = Json::Parse(jsonFields);
  for (const auto& [name, value] : fields.AsObject()) row.Set(name, value);
  // Set last, so that an "ID" among the fields cannot redirect the row.
  row.Set("ID", id);
  SetRows("BulletConfig", Json(Json::Array{row}).Dump());
}

EmitterCtrl& BulletTest::StartEmitter(Battler& owner, Vec3 position, int id) {
  EmitterCtrl& emitter = *EmitterMgr::CreateEnemyCtrl();
  emitter.SetData(id, owner, nullptr, position, Math::kForward, false);
  return emitter;
}

OneLife<BaseBullet> BulletTest::Launch(std::vector<float> flight, Vec3 from, float yaw, Handle<Battler> target,
                                       Vec3 targetPos) {
  // The full list has three more numbers in front: {0, 1, 0, 6, 10} is passed on as {1, 0, 0, 0,
  // 1, 0, 6, 10}.
  flight.insert(flight.begin(), {1, 0, 0});
  BaseBullet& bullet = BulletMgr::Instance().CreateBullet();
  const OneLife<BaseBullet> life(&bullet);
  bullet.InitStraightData(flight, kBullet, LeaderHero(), target, StartEmitter(LeaderHero(), from), from, targetPos,
                          Math::FromEuler(0, yaw, 0));
  return life;
}

OneLife<BaseBullet> BulletTest::Stand(Battler& sender, Vec3 position, float yaw, Handle<Battler> target, int bulletId) {
  BaseBullet& bullet = BulletMgr::Instance().CreateBullet();
  bullet.InitFixedPosData(bulletId, 0, sender, target, StartEmitter(sender, position), Math::FromEuler(0, yaw, 0));
  return &bullet;
}

std::vector<Vec3> BulletTest::EmitterPlaces(size_t skipped) {
  std::vector<Vec3> places;
  const auto& live = EmitterMgr::Instance().LiveEmitters();
  // With `skipped` at or above the number of live emitters the answer is empty.
  for (size_t i = skipped; i < live.size(); ++i) places.push_back(live[i]->gameObject->Position());
  return places;
}

std::vector<Vec3> BulletTest::EffectPlaces(int effectId) {
  std::vector<Vec3> places;
  for (const auto& effect : EffectMgr::Instance().LiveEffects()) {
    if (effect->Data->ID == effectId) places.push_back(effect->gameObject->Position());
  }
  return places;
}

}  // namespace darbi::test
