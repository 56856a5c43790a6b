/*
 * Keeps the navigation agents of scripted fights in a list and applies JSON settings to them.
 * NewAgent appends the object's agent and returns its index, by which the other calls find it.
 * Settings are read leniently: unreadable text becomes an empty value, NumberIn finds nothing in
 * that, and a field without a number keeps what it had.
 */
#include "startup/lua/fight_tools/nav_agent.h"

#include "engine/base/global.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "foundation/config/generic_json.h"

namespace darbi {
namespace {

// Pairs a JSON key with the float member it sets, so a further float setting needs only a row
// here.
constexpr std::pair<std::string_view, float NavMeshAgent::*> kRealSettings[] = {
    {"acceleration", &NavMeshAgent::Acceleration},
    {"angularSpeed", &NavMeshAgent::AngularSpeed},
    {"speed", &NavMeshAgent::Speed},
    {"stoppingDistance", &NavMeshAgent::StoppingDistance},
    {"radius", &NavMeshAgent::Radius}};

Json ReadSettings(std::string_view data) {
  try {
    return GenericJson::FromJson(data).ToJson();
  } catch (const Error&) {
    return {};
  }
}

std::optional<double> NumberIn(const Json& settings, std::string_view key) {
  const Json* value = settings.Find(key);
  if (value && value->IsNumber()) return value->AsNumber();
  // A number written as text counts too: "3.5" gives 3.5.
  return value && value->IsText() ? Text::ParseDouble(value->AsText()) : std::nullopt;
}

}  // namespace

NavAgent& NavAgent::Instance() { return Global<NavAgent>(); }

int NavAgent::NewAgent(SceneObject& obj, std::optional<std::string_view> data) {
  // Taken before the append, so it is the new entry's index. An object registered twice gets two
  // ids for the same agent.
  const int id = Count();
  _agents.push_back(obj.GetOrAddComponent<NavMeshAgent>());
  SetAgentParameters(id, data);
  return id;
}

void NavAgent::SetAgentParameters(int id, std::optional<std::string_view> data) {
  NavMeshAgent& agent = Agent(id);
  const Json settings = ReadSettings(data.value_or(""));
  for (const auto& [key, field] : kRealSettings) {
    if (const auto value = NumberIn(settings, key)) agent.*field = static_cast<float>(*value);
  }
  // Whole-number settings lose their fraction, so 50.9 becomes 50.
  if (const auto value = NumberIn(settings, "avoidancePriority")) agent.AvoidancePriority = Truncate(*value);
  if (const auto value = NumberIn(settings, "areaMask")) agent.AreaMask = Truncate(*value);
  if (const auto value = NumberIn(settings, "obstacleAvoidanceType")) {
    // A level outside the range moves to the nearer end, None or High.
    agent.AvoidanceLevel = Math::Clamp(static_cast<Avoidance>(Truncate(*value)), Avoidance::None, Avoidance::High);
  }
}

}  // namespace darbi
