/*
 * Looks up a ride's parts by path at creation, and disables the ride if that fails, so that Move
 * can use its parts unchecked.
 */
#include "decoration/rides/ride.h"

#include "engine/base/error.h"

namespace darbi {

Ride::Part Ride::Find(std::string_view path, Part below) const {
  const SceneObject& parent = below ? *below : Object();
  const Part part = parent.Find(path);
  if (!part) Fail("the ride \"{}\" has no part \"{}\" below \"{}\"", Object().Name, path, parent.Name);
  return part;
}

Ride::Parts Ride::FindNumbered(fmt::format_string<int&> pattern, int count, Part below) const {
  Parts parts;
  // Counting starts at 1, so "{:02}" with a count of 18 gives 01 to 18.
  for (int number = 1; number <= count; ++number) parts.push_back(Find(fmt::format(pattern, number), below));
  return parts;
}

void Ride::OnCreate() {
  if (!Guarded([this] { FindParts(); })) SetEnabled(false);
}

void Ride::OnStart() {
  if (MovesAtStart()) Move(Time::Delta());
}

}  // namespace darbi
