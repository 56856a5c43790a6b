#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <DetourCrowd.h>
#include <unistd.h>

#include "app/play/game_host.h"
#include "arena/arena_mgr.h"
#include "arena/spawning/object_pool_mgr.h"
#include "arena/spawning/spawn_mgr.h"
#include "bench/harness.h"
#include "engine/base/blocks.h"
#include "engine/base/containers.h"
#include "engine/base/global.h"
#include "engine/loop/application.h"
#include "engine/math/random.h"
#include "engine/navigation/crowd.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/scene/scenes.h"
#include "engine/script/vm.h"
#include "foundation/config/config_data_mgr.h"
#include "foundation/config/records/monsters.h"
#include "foundation/toolkits/positions.h"
#include "projectiles/bullets/base_bullet.h"
#include "projectiles/bullets/bullet_mgr.h"
#include "projectiles/effects/effect.h"
#include "projectiles/emitters/emitter_mgr.h"
#include "projectiles/object_stack.h"
#include "services/player/hero_records.h"
#include "startup/lua/lua_manager.h"
#include "units/hero.h"
#include "units/monster.h"

namespace darbi::bench {
namespace {

namespace fs = std::filesystem;

/// The fight that the cases hold: the squad, the monsters and the bullets in the air.
constexpr int kHeroes = 8;
constexpr int kMonsters = 100;
constexpr int kBullets = 500;
/// The heavier fight has this many times the monsters and the bullets.
constexpr int kHeavier = 4;
/// Of the first dungeon of the sample's first chapter: brutes and runners, whose trees chase the squad and claw.
constexpr int kChapter = 1;
constexpr int kMonsterKinds[] = {1, 2};
/// "One arrow at the target", a hero's: it flies for a second, unless it hits first.
constexpr int kArrowEmitter = 1002;
/// At most this share of the bullets to hold is loosed in one frame, so that the launches spread over the frames as
/// in a real fight.
constexpr int kFramesToFill = 12;
/// Nobody dies, so that the numbers stay where they are put; every hit still counts, shows and moves its bar. Units
/// that have lost half are healed whole. The numbers are as long as those of a late chapter.
constexpr double kEndlessHp = 1e7;
/// Frames run before measuring, until the pools have grown to what the fight holds.
constexpr int kWarmFrames = 600;

/// As the engine's crowd: the radius for which its grid of neighbours is sized, and how far, in radii, an avoiding
/// agent looks for others.
constexpr float kUsualAgentRadius = 1;
constexpr float kSightInRadii = 6;
/// A walker of the floor's turns back this near its end.
constexpr float kTurnDistance = 0.5f;
/// Walkers of the floor whose way would be shorter go this far instead.
constexpr float kShortestWalk = 8;

/// The monsters come from all round the squad, between these distances from the leader.
constexpr float kNearest = 6;
constexpr float kFarthest = 18;

Vec3 ToVec3(const float* xyz) { return {xyz[0], xyz[1], xyz[2]}; }
Vec3 Level(Vec3 v) { return {v.x, 0, v.z}; }

/// A packed sample game in its first dungeon's fight, held at a number of monsters and of bullets in flight.
class HeavyFight {
 public:
  HeavyFight(int monsters, int bullets)
      : _data(fs::temp_directory_path() / fmt::format("darbi-fight-bench-{}", getpid())),
        _monsters(monsters),
        _bullets(bullets) {
    _host.emplace(GameHost::Options{.packageFolder = DARBI_SAMPLE_PACKAGE, .dataFolder = _data, .seed = 1});
    _host->RunToLobby();
    LuaManager::Instance().GetLuaState()->Compile(fmt::format("HomePageCtrl.StartChapter({})", kChapter)).Call();
    for (int frame = 0; !IsFighting(); ++frame) {
      if (frame > 100'000) Fail("the fight did not start");
      _host->Frame();
    }
    FillSquad();
    for (int frame = 0; frame < kWarmFrames; ++frame) Frame();
  }

  ~HeavyFight() {
    _host.reset();
    fs::remove_all(_data);
  }

  HeavyFight(const HeavyFight&) = delete;
  HeavyFight& operator=(const HeavyFight&) = delete;

  /// Tops the fight up to its numbers, and runs one frame of it.
  void Frame() {
    if (!ArenaMgr::Instance()) Fail("the fight ended after {} frames, in {}", _frames, Scenes::CurrentName());
    ++_frames;
    TopUpMonsters();
    TopUpBullets();
    _host->Frame();
  }

  static ArenaMgr& Arena() { return Require(ArenaMgr::Instance(), "the arena"); }
  int Frames() const { return _frames; }

  /// Every unit's position and hit points and every flying bullet's position, in their order: a change that alters no
  /// rule leaves it as it was after the same frames.
  static uint64_t Digest() {
    uint64_t digest = 14695981039346656037ull;
    const auto add = [&digest](auto value) {
      digest ^= std::bit_cast<std::conditional_t<sizeof(value) == 8, uint64_t, uint32_t>>(value);
      digest *= 1099511628211ull;
    };
    const auto addPlace = [&add](Vec3 place) {
      add(place.x);
      add(place.y);
      add(place.z);
    };
    for (const Handle<Battler>& unit : Arena().Battlers) {
      if (!unit) continue;
      addPlace(unit->Position());
      add(unit->Hp());
    }
    for (const Handle<BaseBullet>& bullet : BulletMgr::Instance().LiveBullets()) {
      if (bullet) addPlace(bullet->Position());
    }
    return digest;
  }

 private:
  static bool IsFighting() {
    const Handle<ArenaMgr> arena = ArenaMgr::Instance();
    return arena && !arena->IsFightEnd && arena->FightStartTime > arena->CreateStartTime;
  }

  static void MakeEndless(Battler& battler) {
    battler.SetMaxHp(kEndlessHp);
    battler.SetHp(kEndlessHp);
  }

  /// Copies of the squad's heroes join it until it has its number, and nobody of it can fall.
  void FillSquad() {
    const std::vector<Handle<Hero>> squad = Arena().LivingHeros(1);
    if (squad.empty()) Fail("the squad did not come");
    for (size_t i = squad.size(); i < kHeroes; ++i) {
      const Hero& model = *squad[i % squad.size()];
      auto data = std::make_shared<FightHeroData>(Require(model.FightData, "the hero's data"));
      Hero& hero = *SpawnMgr::Instance()->SpawnHero(data);
      hero.SetBornPos(model.Position() + Vec3{Random::Range(-2.0f, 2.0f), 0, Random::Range(-2.0f, 2.0f)});
    }
    for (const Handle<Hero>& hero : Arena().LivingHeros(1)) MakeEndless(*hero);
  }

  void TopUpMonsters() {
    ArenaMgr& arena = Arena();
    // The level's own waves, too.
    for (const Handle<Monster>& monster : arena.Monsters) {
      if (monster && monster->Hp() < kEndlessHp / 2) MakeEndless(*monster);
    }
    for (const Handle<Hero>& hero : arena.LivingHeros(1)) {
      if (hero->Hp() < kEndlessHp / 2) MakeEndless(*hero);
    }
    const Vec3 centre = arena.LivingHeros(1).empty() ? Vec3{} : arena.LivingHeros(1).front()->Position();
    for (size_t count = CountLiving(arena.Monsters); count < static_cast<size_t>(_monsters); ++count) {
      const int kind = kMonsterKinds[count % std::size(kMonsterKinds)];
      const float angle = Random::Range(0.0f, 360.0f);
      const float distance = Random::Range(kNearest, kFarthest);
      const Vec3 place =
          ToolKits::FindClosestWalkablePos(centre, centre + Math::FromEuler(0, angle, 0) * Vec3{0, 0, distance});
      Monster& monster =
          *SpawnMgr::Instance()->SpawnEnemy(ConfigDataMgr::RequireConfigData<MonsterConfig>(kind), place);
      monster.SetBornPos(place);
      MakeEndless(monster);
    }
  }

  /// Heroes in turn loose arrows at monsters in turn, until enough are in the air.
  void TopUpBullets() {
    ArenaMgr& arena = Arena();
    const std::vector<Handle<Hero>>& heroes = arena.LivingHeros(1);
    if (heroes.empty() || arena.Monsters.empty()) return;
    const auto live = static_cast<int>(BulletMgr::Instance().LiveBullets().size());
    for (int i = 0; i < std::min(_bullets - live, _bullets / kFramesToFill); ++i) {
      Hero& hero = *heroes[_nextHero++ % heroes.size()];
      const Handle<Monster> target = arena.Monsters[_nextMonster++ % arena.Monsters.size()];
      if (!target || target->IsDead()) continue;
      EmitterCtrl& emitter = *EmitterMgr::CreateEnemyCtrl();
      emitter.SetData(kArrowEmitter, hero, target, hero.Position(), hero.Object().Forward(), false);
    }
  }

  template <class T>
  static size_t CountLiving(const std::vector<Handle<T>>& units) {
    return std::ranges::count_if(units, [](const Handle<T>& unit) { return unit && !unit->IsDead(); });
  }

  fs::path _data;
  /// A fight that raises errors measures something else, so they are shown.
  LogListener _errors{[](const LogLine& line) {
    if (line.type == LogType::Error && IsTrouble(line)) fmt::print(stderr, "error: {}\n", line.text);
  }};
  std::optional<GameHost> _host;
  int _monsters;
  int _bullets;
  int _frames = 0;
  size_t _nextHero = 0;
  size_t _nextMonster = 0;
};

/// What the fight's pools hold, made objects and memory. A warm fight should make none of them grow.
struct PoolSizes {
  /// The memory of small records, bullets, emitters and routine lists, which grows by whole slabs of about 64 KiB.
  int64_t blockSlabs;
  /// The lists kept for the fight (the scheduler's routines, the tweens' runs, the children of a parent, the pools'
  /// lists, the record of frame rates), which grow ahead of need, to twice their room.
  int64_t listsGrown;
  /// These pools make one object at a time, when they have none idle; the bullets' and the emitters' take its memory
  /// from the slabs.
  int64_t bullets;
  int64_t visuals;
  int64_t emitters;
  int64_t effects;
  int64_t linkChains;

  static PoolSizes Now() {
    return {.blockSlabs = ThreadBlockGrowth().slabs,
            .listsGrown = KeptListGrowths(),
            .bullets = static_cast<int64_t>(BulletMgr::Instance().MadeCount()),
            .visuals = ObjectPoolMgr::Instance().MadeCount(),
            .emitters = EmitterMgr::EmittersMade(),
            .effects = Global<ObjectStack<Effect>>().MadeCount(),
            .linkChains = EmitterMgr::LinkChainsMade()};
  }

  void ReportGrowthSince(const PoolSizes& before, benchmark::State& state) const {
    const auto report = [&](const char* counter, int64_t now, int64_t then) {
      ReportGrowth(state, counter, static_cast<double>(now - then));
    };
    report("block_slabs", blockSlabs, before.blockSlabs);
    report("lists_grown", listsGrown, before.listsGrown);
    report("bullets_made", bullets, before.bullets);
    report("visuals_made", visuals, before.visuals);
    report("emitters_made", emitters, before.emitters);
    report("effects_made", effects, before.effects);
    report("link_chains_made", linkChains, before.linkChains);
  }
};

/// Times each frame on its own as well, for the spread of frame times.
void RunFight(benchmark::State& state, std::string_view name, int monsters, int bullets) {
  HeavyFight fight(monsters, bullets);
  std::vector<double> seconds;
  seconds.reserve(100'000);
  // Outside the count, as the first look makes the pools that the fight has not used yet.
  const PoolSizes before = PoolSizes::Now();
  PoolSizes after{};
  {
    const AllocationCounter allocations(state);
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      fight.Frame();
      seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    after = PoolSizes::Now();
  }
  // Outside the count: the counters' own entries are no part of a frame.
  after.ReportGrowthSince(before, state);
  state.counters["monsters"] = static_cast<double>(HeavyFight::Arena().Monsters.size());
  state.counters["bullets"] = static_cast<double>(BulletMgr::Instance().LiveBullets().size());
  // With DARBI_BENCH_DIGESTS set, for comparing two builds (scripts/compare-fight-digests).
  if (std::getenv("DARBI_BENCH_DIGESTS")) {
    fmt::print(stderr, "digest of {}: {:016x} after {} frames\n", name, HeavyFight::Digest(), fight.Frames());
  }
  ReportSpread(state, std::move(seconds));
}

void HeavyFightFrame(benchmark::State& state) { RunFight(state, "heavy_fight_frame", kMonsters, kBullets); }
void HeavyFightFrameX4(benchmark::State& state) {
  RunFight(state, "heavy_fight_frame_x4", kHeavier * kMonsters, kHeavier * kBullets);
}

/// The floor of a fight's frame: one update of a bare crowd on the same mesh, made as the engine makes its own, with
/// the same agents where the fight has them, all walking with avoidance on, each to and fro between where it stood and
/// where it was going.
void CrowdFloor(benchmark::State& state) {
  const HeavyFight fight(kMonsters, kBullets);
  dtCrowd& fightCrowd = Require(Global<Crowd>().Detour(), "the fight's crowd");
  dtCrowd crowd;
  if (!crowd.init(fightCrowd.getAgentCount(), kUsualAgentRadius, &Navigation::Mesh()->Detour())) {
    return state.SkipWithError("no crowd");
  }
  for (int type = 0; type < DT_CROWD_MAX_QUERY_FILTER_TYPE; ++type) {
    *crowd.getEditableFilter(type) = *fightCrowd.getFilter(type);
  }
  for (int level = 0; level < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++level) {
    crowd.setObstacleAvoidanceParams(level, fightCrowd.getObstacleAvoidanceParams(level));
  }

  struct Walk {
    int index;
    Vec3 from, to;
  };
  std::vector<Walk> walks;
  const Vec3 leader = HeavyFight::Arena().LivingHeros(1).front()->Position();
  for (int i = 0; i < fightCrowd.getAgentCount(); ++i) {
    const dtCrowdAgent& agent = *fightCrowd.getAgent(i);
    if (!agent.active) continue;
    dtCrowdAgentParams params = agent.params;
    const auto& owner = *static_cast<const NavMeshAgent*>(params.userData);
    params.maxSpeed = owner.Speed;
    params.obstacleAvoidanceType = std::max(params.obstacleAvoidanceType, static_cast<unsigned char>(Avoidance::Low));
    params.collisionQueryRange = params.radius * kSightInRadii;
    params.updateFlags = DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OBSTACLE_AVOIDANCE;
    params.userData = nullptr;
    const Vec3 from = ToVec3(agent.npos);
    Vec3 to = agent.targetState == DT_CROWDAGENT_TARGET_VALID ? ToVec3(agent.targetPos) : leader;
    if (Math::Length(Level(to - from)) < kShortestWalk) to = from + Vec3{kShortestWalk, 0, 0};
    walks.push_back({crowd.addAgent(agent.npos, &params), from, to});
  }
  state.counters["agents"] = static_cast<double>(walks.size());

  const dtNavMeshQuery& query = *crowd.getNavMeshQuery();
  const auto send = [&](const Walk& walk, Vec3 goal) {
    constexpr float kReach[] = {2, 4, 2};
    dtPolyRef polygon = 0;
    Vec3 point;
    query.findNearestPoly(&goal.x, kReach, crowd.getFilter(0), &polygon, &point.x);
    if (polygon) crowd.requestMoveTarget(walk.index, polygon, &point.x);
  };
  for (const Walk& walk : walks) send(walk, walk.to);

  const float seconds = Application::Settings().virtualFrameSeconds;
  const AllocationCounter allocations(state);
  for (auto _ : state) {
    crowd.update(seconds, nullptr);
    state.PauseTiming();
    for (Walk& walk : walks) {
      if (Math::Length(Level(ToVec3(crowd.getAgent(walk.index)->npos) - walk.to)) > kTurnDistance) continue;
      std::swap(walk.from, walk.to);
      send(walk, walk.to);
    }
    state.ResumeTiming();
  }
}

BENCHMARK(CrowdFloor)->Name("crowd_floor")->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(HeavyFightFrame)->Name("heavy_fight_frame")->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(HeavyFightFrameX4)->Name("heavy_fight_frame_x4")->Unit(benchmark::kMicrosecond)->Iterations(1000);
const Limit kHeavyFight("heavy_fight_frame", 2.5, "crowd_floor");
const Limit kHeavierFight("heavy_fight_frame_x4", 4.5, "heavy_fight_frame");
const SpreadLimit kHeavyFightSpread("heavy_fight_frame", 2);

}  // namespace
}  // namespace darbi::bench
