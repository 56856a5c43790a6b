#pragma once

#include <utility>
#include <vector>

#include "engine/base/containers.h"

namespace darbi {

/// The timed and the random events that a level script sets and asks about.
class ArbosEventMgr {
 public:
  static ArbosEventMgr& Inst();

  /// Starts the event, or starts it again, with that many seconds left.
  void AddEvent(int eventId, float eventTime) { _timedEvents.Set(eventId, eventTime); }
  void RemoveEvent(int eventId) { _timedEvents.Remove(eventId); }
  bool IsHasEvent(int eventId) const { return _timedEvents.Contains(eventId); }
  /// The seconds left; -1 for an event that is not running.
  float GetEventTime(int eventId) const { return _timedEvents.GetOr(eventId, -1); }
  /// The timed events that end, each with its seconds left; one of no number of seconds, or of endless ones, never
  /// ends.
  std::vector<std::pair<int, float>> EndingEvents() const;

  /// Replaces the random events by `num` of these ids, drawn by weight and not put back. Running out of ids logs an
  /// error, marks the id 0 and ends the draws.
  void SetRandom(int num, std::vector<int> eventIds, std::vector<int> eventWeights);
  bool IsHasRandomEvent(int eventId) const { return Contains(_randomEvents, eventId); }

  /// Counts the timed events down by this frame's game time. The arena calls it while the fight runs.
  void Update();
  void Destroy();

 private:
  OrderedMap<int, float> _timedEvents;
  std::vector<int> _randomEvents;
};

}  // namespace darbi
