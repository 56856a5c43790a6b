#include "engine/navigation/navigation.h"

#include <array>
#include <random>
#include <string>

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/json/json.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "tests/support/engine_test.h"
#include "tests/support/matchers.h"

namespace darbi {

/// Takes a mesh's early answers away, so that every ray and place comes from the search.
struct NavMeshProbe {
  static void SearchAlways(NavMesh& mesh) {
    mesh._lone.clear();
    for (auto& square : mesh._grid) square.clear();
  }
  static bool AnswersEarly(const NavMesh& mesh, Vec3 point, float reach, int mask) {
    return mesh.WellInsideLone(point, reach, mask).has_value();
  }
  /// Whether a ray from `point` would take its start from the memory.
  static bool Remembers(const NavMesh::RayMemory& memory, Vec3 point) {
    return memory._mesh != 0 && memory._end == point;
  }
};

namespace test {
namespace {

using ::testing::Optional;

constexpr int kGround = 1;
constexpr int kGroundAndWater = 9;
constexpr int kWater = 8;

/// A field of 20 by 20 with a wall across the middle and a pond in one corner.
constexpr char kField[] = R"({"ground": [{"corners": [[-10, -10], [10, 10]]}],
                              "walls": [{"corners": [[-4, 2], [4, 3]]}],
                              "water": [{"corners": [[6, -8], [8, -4]]}]})";

class NavigationTest : public EngineTest {
 protected:
  NavigationTest() { Navigation::SetMesh(std::make_shared<NavMesh>(baked)); }

  static NavMeshAgent& AgentAt(Vec3 position) {
    const auto object = SceneObject::Create("walker");
    object->SetPosition(position);
    NavMeshAgent& agent = *object->AddComponent<NavMeshAgent>();
    agent.Speed = 5;
    agent.Acceleration = 100;
    agent.AngularSpeed = 360;
    agent.AreaMask = kGround;
    return agent;
  }

  const BakedNavMesh baked = BakeNavMesh(FromJsonText<NavGeometry>(kField));
};

TEST_F(NavigationTest, RaysStopAtTheEdgeOfTheirAreas) {
  EXPECT_THAT(Navigation::Ray({0, 1.5f, 0}, {0, 1.5f, 8}, kGround), Optional(IsNear({0, 0, 2})));
  EXPECT_THAT(Navigation::Ray({0, 0, 0}, {-30, 0, 0}, kGround), Optional(IsNear({-10, 0, 0})));
  EXPECT_THAT(Navigation::Ray({0, 0, -6}, {9, 0, -6}, kGround), Optional(IsNear({6, 0, -6})));
  EXPECT_EQ(Navigation::Ray({0, 0, -6}, {9, 0, -6}, kGroundAndWater), std::nullopt);
  EXPECT_EQ(Navigation::Ray({0, 0, 2.5f}, {0, 5, 2.5f}, kGround), std::nullopt);
  EXPECT_THAT(Navigation::Ray({40, 0, 0}, {0, 0, 0}, kGround), Optional(IsNear({40, 0, 0})));
}

TEST_F(NavigationTest, RaysFromAndToAnEdgeAreFree) {
  const std::pair<Vec3, Vec3> free[] = {{{0, 0, 0}, {1, 0, 2}},  {{0, 0, 2}, {3, 0, -3}}, {{4, 0, 2}, {5, 0, 8}},
                                        {{4, 0, 2}, {-3, 0, 0}}, {{-2, 0, 2}, {2, 0, 2}}, {{10, 0, 10}, {0, 0, 5}}};
  for (const auto& [from, to] : free)
    EXPECT_EQ(Navigation::Ray(from, to, kGround), std::nullopt) << from.x << " " << to.x;
  EXPECT_THAT(Navigation::Ray({0, 0, 2}, {0, 0, 5}, kGround), Optional(IsNear({0, 0, 2})));
}

TEST_F(NavigationTest, NearestKeepsToItsRadius) {
  EXPECT_THAT(Navigation::Nearest({1, 0.2f, 2.25f}, 5, kGround), Optional(IsNear({1, 0, 2})));
  EXPECT_THAT(Navigation::Nearest({13, 0, 14}, 5.01f, kGround), Optional(IsNear({10, 0, 10})));
  EXPECT_EQ(Navigation::Nearest({13, 0, 14}, 4.9f, kGround), std::nullopt);
  EXPECT_EQ(Navigation::Nearest({NAN, 0, 0}, 1e30f, kGround), std::nullopt);
}

TEST_F(NavigationTest, AnAgentWalksRoundTheWallAlsoWhenAskedAnewEveryFrame) {
  for (const Avoidance level : {Avoidance::None, Avoidance::Low, Avoidance::High}) {
    NavMeshAgent& agent = AgentAt({0.5f, 0, 0});
    agent.AvoidanceLevel = level;
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    EXPECT_TRUE(RunUntil(
        [&] {
          const Vec3 at = agent.Object().Position();
          EXPECT_FALSE(std::abs(at.x) < 3.99f && at.z > 2.01f && at.z < 2.99f);
          return !agent.HasPath() || !agent.SetDestination({0, 0, 5});
        },
        3.5f));
    EXPECT_THAT(agent.Object().Position(), IsNear({0, 0, 5}));
    EXPECT_LT(agent.Object().Forward().x, -0.5f);
    DestroyNow(agent.Object());
  }
}

TEST_F(NavigationTest, AnAgentHoldsAtItsStoppingDistanceAndWhileStopped) {
  NavMeshAgent& agent = AgentAt({-8, 0, -5});
  agent.AvoidanceLevel = Avoidance::None;
  agent.StoppingDistance = 2;
  agent.SetDestination({4, 0, -5});
  RunSeconds(1);
  EXPECT_NEAR(agent.Object().Position().x, -3, 0.15f);

  agent.SetStopped(true);
  const Vec3 stoppedAt = agent.Object().Position();
  RunSeconds(1);
  EXPECT_EQ(agent.Object().Position(), stoppedAt);
  agent.SetStopped(false);
  RunSeconds(3);
  EXPECT_NEAR(agent.Object().Position().x, 2.05f, 0.06f);
  EXPECT_TRUE(agent.HasPath());

  // Heroes stop at less than nothing: they walk all the way, and then their path is done.
  NavMeshAgent& hero = AgentAt({-8, 0, -7});
  hero.AvoidanceLevel = Avoidance::None;
  hero.StoppingDistance = -0.5f;
  hero.SetDestination({4, 0, -7});
  RunSeconds(3);
  EXPECT_THAT(hero.Object().Position(), IsNear({4, 0, -7}));
  EXPECT_FALSE(hero.HasPath());
}

TEST_F(NavigationTest, AgentsPassEachOtherAndOnlyTheLessImportantIsPushed) {
  NavMeshAgent &east = AgentAt({-4, 0, -2}), &west = AgentAt({4, 0, -2.05f});
  east.SetDestination({4, 0, -2});
  west.SetDestination({-4, 0, -2});
  EXPECT_TRUE(RunUntil(
      [&] {
        EXPECT_GT(Math::Distance(east.Object().Position(), west.Object().Position()), 0.85f);
        return !east.HasPath() && !west.HasPath();
      },
      5));

  NavMeshAgent &boss = AgentAt({0, 0, 7}), &minion = AgentAt({0.3f, 0, 7});
  boss.AvoidancePriority = 1;
  RunSeconds(1);
  EXPECT_THAT(boss.Object().Position(), IsNear({0, 0, 7}));
  EXPECT_GT(minion.Object().Position().x, 0.9f);
}

TEST_F(NavigationTest, AnAgentTakesMovesAndWrittenPositionsAtOnceAndNothingWhileOff) {
  NavMeshAgent& agent = AgentAt({0, 0, 0});
  agent.Move({1, 0, 5});
  EXPECT_THAT(agent.Object().Position(), IsNear({1, 0, 2}));

  agent.Object().SetPosition({0, 0, 8});
  agent.Move({1, 0, 0});
  RunFrames(2);
  EXPECT_THAT(agent.Object().Position(), IsNear({1, 0, 8}));

  agent.SetDestination({5, 0, 8});
  agent.SetEnabled(false);
  agent.Move({1, 0, 0});
  EXPECT_FALSE(agent.SetDestination({5, 0, 8}) || agent.HasPath());
  agent.Object().SetPosition({-5, 0, -5});
  agent.SetEnabled(true);
  RunFrames(2);
  EXPECT_THAT(agent.Object().Position(), IsNear({-5, 0, -5}));
}

TEST_F(NavigationTest, TheMeshComesAndGoesWithItsScene) {
  AddScene("Map", R"({"objects": [{"components": [{"class": "NavSurface", "fields": {"Mesh": )" + ToJsonText(baked) +
                      "}}]}]}");
  AddScene("Empty", "{}");
  NavMeshAgent& kept = AgentAt({});
  kept.Object().KeepAcrossScenes();
  Scenes::Load("Map");
  EXPECT_TRUE(kept.SetDestination({0, 0, 8}));
  RunFrames();
  Scenes::Load("Empty");
  RunFrames();
  EXPECT_FALSE(kept.HasPath() || Navigation::Ray({}, {0, 0, 8}, kGround));
}

TEST_F(NavigationTest, ADamagedMeshOrGeometryIsRefused) {
  const std::pair<std::function<void(BakedNavMesh&)>, std::string> cases[] = {
      {[](BakedNavMesh& mesh) { mesh.coordinates.resize(7); }, "has no vertex"},
      {[](BakedNavMesh& mesh) { std::ranges::reverse(mesh.polygons[0].vertices); }, "malformed polygon"},
      {[](BakedNavMesh& mesh) { mesh.polygons[0].area = NavArea{40}; }, "malformed polygon"},
      {[](BakedNavMesh& mesh) { mesh.polygons.push_back(mesh.polygons[0]); }, "overlapping"},
      {[](BakedNavMesh& mesh) { mesh.polygons.clear(); }, "empty"},
  };
  for (const auto& [damage, message] : cases) {
    BakedNavMesh mesh = baked;
    damage(mesh);
    EXPECT_THAT([&] { NavMesh{mesh}; }, RaisesError(message));
  }
  EXPECT_THAT([] { BakeNavMesh(FromJsonText<NavGeometry>(R"({"ground": [{"corners": [[0, 0]]}]})")); },
              RaisesError("ground: 0: a patch needs"));
}

/// A floor of 4 by 4 metres, and beside it, unconnected, what `raised` holds: each polygon as (x, y, z) cells
/// from (-10, -10, -10) metres.
BakedNavMesh FloorAnd(const std::vector<std::vector<glm::ivec3>>& raised) {
  BakedNavMesh mesh;
  mesh.origin = {-10, -10, -10};
  std::vector<std::vector<glm::ivec3>> polygons = {{{40, 80, 40}, {40, 80, 56}, {56, 80, 56}, {56, 80, 40}}};
  polygons.insert(polygons.end(), raised.begin(), raised.end());
  for (const auto& corners : polygons) {
    BakedNavMesh::Polygon polygon;
    polygon.area = NavArea::Walkable;
    for (const glm::ivec3& corner : corners) {
      polygon.vertices.push_back(static_cast<uint16_t>(mesh.coordinates.size() / 3));
      for (const int cell : {corner.x, corner.y, corner.z}) mesh.coordinates.push_back(static_cast<uint16_t>(cell));
    }
    mesh.polygons.push_back(polygon);
  }
  return mesh;
}

TEST(NavMeshTest, ARayStartsOnTheNearestSurfaceAlsoWellInsideAFloor) {
  // A ledge 5 m up, a quarter metre beside the floor (x from 4.25 m on), and a bridge 1 m up over its middle.
  const NavMesh ledge(FloorAnd({{{57, 120, 40}, {57, 120, 56}, {72, 120, 56}, {72, 120, 40}}}));
  const NavMesh bridge(FloorAnd({{{44, 88, 40}, {44, 88, 56}, {52, 88, 56}, {52, 88, 40}}}));
  EXPECT_EQ(ledge.Ray({3.9f, 0.05f, 2}, {1, 0.05f, 2}, kGround), std::nullopt);
  EXPECT_THAT(ledge.Ray({3.9f, 5, 2}, {1, 5, 2}, kGround), Optional(IsNear({4.25f, 5, 2})));
  EXPECT_EQ(bridge.Ray({2, 0.2f, 2}, {0.5f, 0.2f, 2}, kGround), std::nullopt);
  EXPECT_THAT(bridge.Ray({2, 1.1f, 2}, {0.5f, 1.1f, 2}, kGround), Optional(IsNear({1, 1, 2})));
}

/// Moves two like corridors over the mesh and, wherever the agent's quick test says that a move to where one stands
/// changes nothing, makes that move with the other and compares them. Answers how often the test said so, and how
/// often a move to where a corridor stood did change it.
std::pair<int, int> CheckStaysPut(const NavMesh& mesh) {
  dtNavMeshQuery query;
  EXPECT_TRUE(dtStatusSucceed(query.init(&mesh.Detour(), 64)));
  dtQueryFilter filter;
  const dtNavMesh& detour = mesh.Detour();
  const dtMeshTile& tile = *detour.getTile(0);

  // Where a corridor may stand: the corners of every polygon, the middles of their edges, points on the way from
  // one to the next, the same a little above and below, and wherever moves from there towards random points end.
  std::vector<std::pair<dtPolyRef, Vec3>> starts;
  const dtPolyRef base = detour.getPolyRefBase(&tile);
  for (int p = 0; p < tile.header->polyCount; ++p) {
    const dtPoly& polygon = tile.polys[p];
    for (int i = 0; i < polygon.vertCount; ++i) {
      const Vec3 a = glm::make_vec3(&tile.verts[polygon.verts[i] * 3]);
      const Vec3 b = glm::make_vec3(&tile.verts[polygon.verts[(i + 1) % polygon.vertCount] * 3]);
      for (const float t : {0.0f, 0.5f, 0.1f, 1e-6f}) {
        for (const float dy : {0.0f, 0.25f, -0.25f}) starts.push_back({base | p, Math::Lerp(a, b, t) + Vec3{0, dy, 0}});
      }
    }
  }
  std::mt19937 random(7);
  std::uniform_real_distribution<float> offset(-3, 3);
  int quick = 0, moved = 0;
  for (const auto& [polygon, point] : starts) {
    for (int round = 0; round < 8; ++round) {
      dtPathCorridor a, b;
      a.init(16);
      b.init(16);
      a.reset(polygon, &point.x);
      b.reset(polygon, &point.x);
      if (round > 0) {
        const Vec3 goal = point + Vec3{offset(random), 0, offset(random)};
        a.movePosition(&goal.x, &query, &filter);
        b.movePosition(&goal.x, &query, &filter);
      }
      const Vec3 at = glm::make_vec3(b.getPos());
      const bool staysPut = detail::StaysPut(b, query, at);
      a.movePosition(&at.x, &query, &filter);
      const bool same = glm::make_vec3(a.getPos()) == at && a.getPathCount() == b.getPathCount() &&
                        std::equal(a.getPath(), a.getPath() + a.getPathCount(), b.getPath());
      if (staysPut) {
        EXPECT_TRUE(same) << "at " << at.x << ", " << at.y << ", " << at.z;
      }
      quick += staysPut;
      moved += !same;
    }
  }
  return {quick, moved};
}

TEST(NavMeshAgentTest, AMoveToWhereTheAgentStandsIsSkippedOnlyWhenItWouldChangeNothing) {
  const auto [quickOnField, movedOnField] = CheckStaysPut(NavMesh(BakeNavMesh(FromJsonText<NavGeometry>(kField))));
  EXPECT_GT(quickOnField, 100);
  EXPECT_GT(movedOnField, 10);
  // A ramp beside the floor, up 5 m over 3.75 m, and a bridge over its middle.
  const auto [quickOnRamp, movedOnRamp] =
      CheckStaysPut(NavMesh(FloorAnd({{{57, 80, 40}, {57, 80, 56}, {72, 120, 56}, {72, 120, 40}},
                                      {{44, 88, 40}, {44, 88, 56}, {52, 88, 56}, {52, 88, 40}}})));
  EXPECT_GT(quickOnRamp, 20);
  EXPECT_GT(movedOnRamp, 10);
}

TEST(NavMeshTest, EarlyAnswersAreTheSearchsOwn) {
  const std::pair<const char*, BakedNavMesh> meshes[] = {
      {"field", BakeNavMesh(FromJsonText<NavGeometry>(kField))},
      {"ledge", FloorAnd({{{57, 120, 40}, {57, 120, 56}, {72, 120, 56}, {72, 120, 40}}})},
      {"bridge", FloorAnd({{{44, 88, 40}, {44, 88, 56}, {52, 88, 56}, {52, 88, 40}}})},
      // A ramp that climbs 4 m beside the floor, and far off a wide floor of its own.
      {"ramp and wide floor", FloorAnd({{{57, 80, 40}, {57, 80, 56}, {72, 112, 56}, {72, 112, 40}},
                                        {{100, 80, 100}, {100, 80, 260}, {260, 80, 260}, {260, 80, 100}}})},
  };
  const float heights[] = {-0.3f, 0, 0.004f, 0.5f, 1, 1.1f, 4.9f, 5, 5.3f, 30, 150, 199, 201, 250, 450};
  const float steps[] = {0.005f, 0.1f, 0.5f, 1, 3, 20};
  const float reaches[] = {0, 0.02f, 0.5f, 3, 100};
  const Vec3 odd[] = {{INFINITY, 0, 0}, {NAN, 0, 1}, {1e30f, 0, -1e30f}, {0, INFINITY, 0}};
  for (const auto& [name, baked] : meshes) {
    const NavMesh mesh(baked);
    NavMesh full(baked);
    NavMeshProbe::SearchAlways(full);
    Vec3 least(INFINITY), most(-INFINITY);
    for (const auto& face : mesh.Faces()) {
      for (const Vec3& corner : face.corners) least = glm::min(least, corner), most = glm::max(most, corner);
    }
    std::mt19937 random(7);
    const auto uniform = [&](float low, float high) { return std::uniform_real_distribution(low, high)(random); };
    const auto pick = [&](const auto& values) { return values[random() % std::size(values)]; };
    int early = 0, rays = 0, mismatches = 0;
    for (int i = 0; i < 6000; ++i) {
      Vec3 from(uniform(least.x - 1, most.x + 1), 0, uniform(least.z - 1, most.z + 1));
      const auto& corners = pick(mesh.Faces()).corners;
      const size_t edge = random() % corners.size();
      const Vec3 onEdge = glm::mix(corners[edge], corners[(edge + 1) % corners.size()], uniform(0, 1));
      if (i % 3 == 0) {
        // Near an edge or a corner, within the hundredth of a metre that the early answer keeps off them.
        const Vec3 near = i % 2 ? onEdge : corners[edge];
        from = near + Vec3(uniform(-0.03f, 0.03f), 0, uniform(-0.03f, 0.03f));
      } else if (i % 3 == 1) {
        from = glm::mix(onEdge, corners[(edge + 2) % corners.size()], uniform(0, 1));
      }
      from.y = least.y + pick(heights) + (i % 2 ? uniform(-0.01f, 0.01f) : 0);
      const float angle = uniform(0, 2 * Math::kPi);
      Vec3 to = from + pick(steps) * Vec3(std::sin(angle), 0, std::cos(angle));
      if (i % 97 == 0) to = pick(odd);
      const int mask = pick(std::array{kGround, kGroundAndWater, kWater});
      early += NavMeshProbe::AnswersEarly(mesh, from, 0.5f, mask);
      ++rays;
      if (mesh.Ray(from, to, mask) != full.Ray(from, to, mask) && ++mismatches <= 3) {
        ADD_FAILURE() << name << ": the ray from " << testing::PrintToString(from) << " to "
                      << testing::PrintToString(to) << " with mask " << mask;
      }
      const float reach = pick(reaches);
      const auto place = mesh.Locate(from, reach, mask), searched = full.Locate(from, reach, mask);
      const bool same = place.has_value() == searched.has_value() &&
                        (!place || (place->polygon == searched->polygon && place->point == searched->point));
      if (!same && ++mismatches <= 3) {
        ADD_FAILURE() << name << ": the place of " << testing::PrintToString(from) << " within " << reach;
      }
    }
    EXPECT_EQ(mismatches, 0) << name;
    // Both kinds of answer are held against each other; the bridge and the floor under it overlap, so neither
    // answers early.
    if (std::string(name) != "bridge") {
      EXPECT_GT(early, rays / 20) << name;
    }
    EXPECT_LT(early, rays * 4 / 5) << name;
  }
}

/// Walks like homing bullets: each ray starts where the last one ended, or where a wall stopped it, with the walker's
/// own memory, and must answer what a ray without one and a ray that always searches answer.
TEST(NavMeshTest, ARayFromWhereTheLastEndedAnswersAsAnyOther) {
  const std::pair<const char*, BakedNavMesh> meshes[] = {
      {"field", BakeNavMesh(FromJsonText<NavGeometry>(kField))},
      {"ledge", FloorAnd({{{57, 120, 40}, {57, 120, 56}, {72, 120, 56}, {72, 120, 40}}})},
      {"ramp", FloorAnd({{{57, 80, 40}, {57, 80, 56}, {72, 112, 56}, {72, 112, 40}}})},
  };
  const float steps[] = {0.005f, 0.05f, 0.33f, 1, 4};
  const float heights[] = {0, 0.3f, 1, 5, 250};
  for (const auto& [name, baked] : meshes) {
    const NavMesh mesh(baked);
    NavMesh full(baked);
    NavMeshProbe::SearchAlways(full);
    std::mt19937 random(11);
    const auto uniform = [&](float low, float high) { return std::uniform_real_distribution(low, high)(random); };
    int remembered = 0, rays = 0, mismatches = 0;
    for (int walk = 0; walk < 300; ++walk) {
      const auto& corners = mesh.Faces()[random() % mesh.Faces().size()].corners;
      Vec3 at = glm::mix(glm::mix(corners[0], corners[1], uniform(0, 1)), corners[2], uniform(0, 1));
      at.y += heights[walk % std::size(heights)];
      const int mask = walk % 4 == 0 ? kGround : kGroundAndWater;
      const float step = steps[random() % std::size(steps)];
      NavMesh::RayMemory memory;
      for (int i = 0; i < 40; ++i) {
        const float angle = uniform(0, 2 * Math::kPi);
        const Vec3 to = i == 39 ? Vec3(NAN, at.y, 0) : at + step * Vec3(std::sin(angle), 0, std::cos(angle));
        remembered += NavMeshProbe::Remembers(memory, at);
        ++rays;
        const std::optional<Vec3> stop = mesh.Ray(at, to, mask, memory);
        if ((stop != mesh.Ray(at, to, mask) || stop != full.Ray(at, to, mask)) && ++mismatches <= 3) {
          ADD_FAILURE() << name << ": the ray from " << testing::PrintToString(at) << " to "
                        << testing::PrintToString(to) << " with mask " << mask;
        }
        at = stop.value_or(to);
      }
    }
    EXPECT_EQ(mismatches, 0) << name;
    EXPECT_GT(remembered, rays / 4) << name;
  }

  // A memory serves only the mesh that made it, even one made later in the same place whose polygon of that number
  // lies there too: here the floor cut to the triangle on the far side of its diagonal, and a start on the near side,
  // a metre off it, where a ray is blocked at once.
  BakedNavMesh cut = FloorAnd({});
  cut.polygons[0].vertices.pop_back();
  NavMesh::RayMemory memory;
  std::optional<NavMesh> mesh(std::in_place, FloorAnd({}));
  EXPECT_EQ(mesh->Ray({3, 0, 1}, {3, 0, 1.5f}, kGround, memory), std::nullopt);
  EXPECT_TRUE(NavMeshProbe::Remembers(memory, {3, 0, 1.5f}));
  mesh.emplace(cut);
  EXPECT_THAT(mesh->Ray({3, 0, 1.5f}, {1, 0, 3}, kGround, memory), Optional(Vec3(3, 0, 1.5f)));
  EXPECT_FALSE(NavMeshProbe::Remembers(memory, {1, 0, 3}));
}

TEST(NavBakeTest, AMapTooLargeToBakeInTimeIsRefusedBeforeBaking) {
  // A few kilobytes of bundle that once kept the baker busy for over a minute.
  NavGeometry crowded{.ground = {{.corners = {{-350, -350}, {350, 350}}}}};
  for (int i = 0; i < 200; ++i) crowded.walls.push_back({.corners = {{i * 3.0f - 300, -300}, {i * 3.0f - 299, 300}}});
  EXPECT_THAT([&] { BakeNavMesh(crowded); }, RaisesError("201 patches on a map of 702 by 702 metres are too many"));

  NavGeometry field = FromJsonText<NavGeometry>(kField);
  field.walls.resize(40, field.walls[0]);
  EXPECT_FALSE(BakeNavMesh(field).polygons.empty());
}

}  // namespace
}  // namespace test
}  // namespace darbi
