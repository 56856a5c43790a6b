/*
 * Keeps two separate sets of events for level scripts. Timed events sit in a map from id to
 * seconds left, which `Update` lowers and prunes. Random events are a list that `SetRandom`
 * redraws whole, and time does not touch them. `Destroy` empties both.
 */
#include "units/ai/arbos_event_mgr.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/base/numeric.h"
#include "engine/loop/time.h"
#include "engine/math/random.h"

namespace darbi {
namespace {

/// Takes one entry out of both lists.
std::optional<int> DrawOne(std::vector<int>& ids, std::vector<int>& weights) {
  // The sum itself can be drawn, on purpose: the first entry has one chance more than its weight, even at weight 0.
  int total = 1;
  for (const int weight : weights) total = WrappingAdd(total, weight);
  // Weights 2 and 3 make a total of 6 and draws from 0 to 5: 0, 1 and 2 fall to the first entry,
  // 3, 4 and 5 to the second.
  const int draw = Random::Range(0, total);
  int sum = 0;
  for (int i = 0; i < std::min(CountOf(ids), CountOf(weights)); ++i) {
    sum = WrappingAdd(sum, weights[i]);
    if (sum < draw) continue;
    const int id = ids[i];
    // Both lists lose the same position, which keeps each id beside its own weight.
    ids.erase(ids.begin() + i);
    weights.erase(weights.begin() + i);
    return id;
  }
  return std::nullopt;
}

}  // namespace

ArbosEventMgr& ArbosEventMgr::Inst() { return Global<ArbosEventMgr>(); }

// Takes its lists by value, since the draws eat them up.
void ArbosEventMgr::SetRandom(int num, std::vector<int> eventIds, std::vector<int> eventWeights) {
  _randomEvents.clear();
  for (int i = 0; i < num; ++i) {
    const std::optional<int> id = DrawOne(eventIds, eventWeights);
    _randomEvents.push_back(id.value_or(0));
    if (!id) {
      Log::Error("错误!");
      return;
    }
  }
}

void ArbosEventMgr::Update() {
  Snapshot<int> over;
  for (auto& [id, secondsLeft] : _timedEvents) {
    secondsLeft -= Time::Delta();
    // An event at exactly 0 lives one more frame. Ids are gathered first so that the map does not
    // change while it is walked.
    if (secondsLeft < 0) over.push_back(id);
  }
  for (const int id : over) _timedEvents.Remove(id);
}

std::vector<std::pair<int, float>> ArbosEventMgr::EndingEvents() const {
  std::vector<std::pair<int, float>> events;
  for (const auto& [id, secondsLeft] : _timedEvents) {
    if (std::isfinite(secondsLeft)) events.emplace_back(id, secondsLeft);
  }
  return events;
}

void ArbosEventMgr::Destroy() {
  _timedEvents.Clear();
  _randomEvents.clear();
}

}  // namespace darbi
