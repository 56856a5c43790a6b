// The level script's monster waves and random drops.
#include "arena/arena_mgr.h"
#include "arena/flow/scene_mgr.h"
#include "arena/level/scene_controller.h"
#include "arena/spawning/spawn_mgr.h"
#include "engine/base/log.h"
#include "engine/base/scope_exit.h"
#include "engine/math/random.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/maps.h"
#include "foundation/config/records/monsters.h"
#include "foundation/toolkits/weighted_picks.h"
#include "ui/fight/joy_stick_ctrl.h"
#include "units/control/leader.h"
#include "units/control/random_positions.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi {
namespace {

using ConfigDataMgr::RequireConfigData;
using Placement = SceneController::Placement;

/// The `Type` of a wave set whose monsters may come more than once.
constexpr int kWithRepeats = 1;
// A row of MonsterID holds the monster's id first and its weight at index 1, so {204, 30} is
// monster 204 with weight 30.
constexpr int kWeightColumn = 1;

/// A placement as it stands at one moment.
struct Sector {
  Vec3 base;
  float minDis, maxDis, angle, openAngle;

  // Each call draws a new point, so monsters of one wave spread over the sector.
  Vec3 DrawPoint() const { return ToolKits::GetRandPos(base, minDis, maxDis, angle, openAngle); }
};

/// Where the player is heading, in degrees.
float Heading() {
  // A stick in motion wins over the way the hero faces. With neither a moving stick nor a hero the
  // heading is 0.
  const Handle<JoyStickCtrl> stick = JoyStickCtrl::Instance();
  if (stick && stick->IsMoving()) return stick->Angle();
  const Handle<Hero> hero = Leader::Instance()->CurHero;
  return hero ? hero->Object().EulerAngles().y : 0;
}

// Reads the leader's place and heading now; what the leader does afterwards does not move the
// result.
Sector Resolve(const Placement& placement) {
  const Vec3 base = placement.posType == Placement::AtPoint ? Vec3(placement.x, 0, placement.z)
                                                            : Leader::Instance()->Object().Position();
  // Only AheadOfLeader turns with the player. The heading loses its fraction first: 47.8 with a
  // placement angle of 30 gives 77.
  const int turn = placement.posType == Placement::AheadOfLeader ? Truncate(Heading()) : 0;
  return {base, static_cast<float>(placement.minDis), static_cast<float>(placement.maxDis),
          static_cast<float>(WrappingAdd(placement.angle, turn)), static_cast<float>(placement.openAngle)};
}

// True means that the fight is over and the caller must place nothing. It also writes the log
// line, so it is asked once per call and not as a plain test.
bool RefusesAfterTheEnd(std::string_view message = "战斗已经结束不能够召唤怪物") {
  const bool isOver = ArenaMgr::Instance()->IsFightEnd;
  if (isOver) Log::Info(message);
  return isOver;
}

/// The heading comes last, since a monster turns to the leader when it is born.
void Place(Monster& monster, Vec3 point, float heading) {
  monster.SetBornPos(point);
  monster.Object().SetEulerAngles({0, heading, 0});
}

void PlaceRow(const MonsterSpawnConfig& row, int group) {
  const Vec3 point(row.Position_x, 0, row.Position_z);
  // The lookup does not insist on the row, so that the failure can name the spawn row holding the
  // bad id and not just the missing monster.
  const auto data = ConfigDataMgr::GetConfigData<MonsterConfig>(row.MonsterID);
  if (!data) Fail("MonsterSpawnConfig row {}: MonsterID: MonsterConfig has no row {}", row.ID, row.MonsterID);
  SpawnMgr::NameOffTheGround(
      point,
      fmt::format("MonsterSpawnConfig row {}: Position_x {}, Position_z {}", row.ID, row.Position_x, row.Position_z),
      "a monster");
  Place(*SpawnMgr::Instance()->SpawnEnemy(data, group, row.ID, point), point, row.Orientation);
}

/// Not positive when no weight is left.
int DrawMonsterId(const MonsterRandomConfig& waves, Rows<int>& rowsLeft) {
  // Without repeats a drawn row leaves rowsLeft, so three rows feed at most three waves and later
  // draws find nothing. With repeats the draw is from the full table and rowsLeft stays as it is.
  if (waves.Type != kWithRepeats) return ToolKits::GetRandomIDAndRemove(rowsLeft);
  const std::vector<int>* row = ToolKits::GetRandomID(waves.MonsterID, kWeightColumn);
  return row ? row->front() : -1;
}

// One wave is a single kind of monster, each with its own point and heading. All carry the same
// randId, and a count of 0 or less places none.
void PlaceWave(int monsterId, int count, int randId, const Sector& sector) {
  const auto data = RequireConfigData<MonsterConfig>(monsterId);
  for (int i = 0; i < count; ++i) {
    const Vec3 point = sector.DrawPoint();
    Monster& monster = *SpawnMgr::Instance()->SpawnEnemy(data, point);
    const int heading = Random::Range(0, 360);
    monster.SetRandId(randId);
    Place(monster, point, static_cast<float>(heading));
  }
}

}  // namespace

// Gives null once the fight is over, so callers must test the result. The heading is left as the
// birth set it, unlike for monsters set down by Place.
Handle<Monster> SceneController::CallMonster(int monsterId, const Placement& placement) {
  if (RefusesAfterTheEnd("战斗已经结束，不能够再次召唤怪物")) return nullptr;
  const Vec3 point = Resolve(placement).DrawPoint();
  const Handle<Monster> monster = SpawnMgr::Instance()->SpawnEnemy(RequireConfigData<MonsterConfig>(monsterId), point);
  monster->SetBornPos(point);
  return monster;
}

void SceneController::CallMonsterSpawn(int spawnId) {
  if (RefusesAfterTheEnd()) return;
  // Noted only after the refusal test, so a call made after the end leaves no trace.
  NoteCalled(spawnId);
  // The spawn id also serves as the group here, while CallMonsterGroup passes on the row's own
  // group.
  PlaceRow(*RequireConfigData<MonsterSpawnConfig>(spawnId), spawnId);
}

void SceneController::CallMonsterGroup(int group) {
  const int mapId = SceneMgr::inst().Scene().MapID;
  // Collected first, since a spawn may look rows up and so move the table's.
  std::vector<ConfigRef<MonsterSpawnConfig>> rows;
  for (const auto& [id, row] : ConfigDataMgr::MonsterSpawnConfigDatas()) {
    // Rows with Tag 0 and rows of other maps are passed over without a warning.
    if (row->Group == group && row->Tag != 0 && row->MapID == mapId) rows.push_back(row);
  }
  for (const auto& row : rows) {
    // Noted at once, before the row's delay, so a row counts as called even if the fight ends
    // before its monster comes.
    NoteCalled(row->ID);
    StartRoutine(PlaceAfterDelay(row));
  }
}

// Takes the row by value, since the routine outlives the loop that starts it.
Routine SceneController::PlaceAfterDelay(ConfigRef<MonsterSpawnConfig> row) {
  ++_placementsUnderWay;
  // Lowers the count however the routine ends, by a refusal or a failure too; otherwise
  // _placementsUnderWay would never return to 0.
  const ScopeExit placed([this] { --_placementsUnderWay; });
  // A DelayTime of 0 fails the first test, so no frame is waited. The end of the fight is tested
  // after the wait, because it may come during it.
  for (const float start = Time::Now(); Time::Now() - start < row->DelayTime;) co_await NextFrame();
  if (!RefusesAfterTheEnd()) PlaceRow(*row, row->Group);
}

void SceneController::CallRandom(int randomId, int randId, const Placement& placement) {
  StartRoutine(RandomWaves(randomId, randId, placement));
}

// The placement is a copy, since the caller's may be gone by the time the routine goes on after a
// wait.
Routine SceneController::RandomWaves(int randomId, int randId, Placement placement) {
  ++_placementsUnderWay;
  const ScopeExit placed([this] { --_placementsUnderWay; });
  const auto waves = ConfigDataMgr::GetConfigData<MonsterRandomConfig>(randomId);
  if (!waves) {
    Log::Error("MonsterRandomConfigDatas 配表不存在id = {}", randomId);
    co_return;
  }
  // Asked only once, on purpose: the waves of a call that has begun go on after the end.
  if (RefusesAfterTheEnd()) co_return;

  // Resolved once for all waves: later ones still come around the spot where the leader stood at
  // the first.
  const Sector sector = Resolve(placement);
  // A copy, because draws without repeats remove rows and the config table must keep them.
  Rows<int> rowsLeft = waves->MonsterID;
  for (int wave = 0; wave < waves->Random; ++wave) {
    // The first wave does not wait. With Random 3 and IntervalTime 5 the waves come at about 0, 5
    // and 10 seconds.
    for (const float last = Time::Now(); wave > 0 && Time::Now() - last < waves->IntervalTime;) co_await NextFrame();
    const int monsterId = DrawMonsterId(*waves, rowsLeft);
    // An empty draw skips its wave but not the waits. Each wave runs under Guarded by itself,
    // apart from the loop that counts them.
    if (monsterId > 0) Guarded([&] { PlaceWave(monsterId, waves->RandomNum, randId, sector); });
  }
}

// Unlike the calls for monsters, this one does not ask whether the fight has ended. SpawnProp gets
// the sector's bounds rather than a drawn point.
void SceneController::CallDropRandom(int dropRandomId, int randId, const Placement& placement) {
  const Sector sector = Resolve(placement);
  SpawnMgr::Instance()->SpawnProp(dropRandomId, sector.base, sector.minDis, sector.maxDis, sector.angle,
                                  sector.openAngle, randId);
}

}  // namespace darbi
